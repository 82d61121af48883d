#include <gtest/gtest.h>

#include <functional>

#include "content/keys.h"
#include "modes/modes_fixture.h"

using kavren::VictoryGame;
using modestest::ModesWorld;

namespace {

const std::vector<bool> kAllCatch(5, true);
const std::vector<bool> kNoneCatch(5, false);

}  // namespace

TEST(VictoryGame, StartDrawsInEveryModeAndShowsTheStoredBests) {
    ModesWorld w;
    w.store.preset("ScoreTest", 5);
    w.store.preset("ScoreMan", 2);
    w.store.preset("ScoreYes", 3);
    w.store.preset("ScoreArc", 9);
    // Test: record 1, answers picked 2, 0, 1, 0 from what is left; then yes record 1 and man record 2.
    w.random.script = {1, 2, 0, 1, 0, 1, 2};
    w.start();

    const std::vector<std::pair<std::int32_t, std::int32_t>> ranges = {{0, 3}, {0, 4}, {0, 3}, {0, 2},
                                                                       {0, 1}, {0, 3}, {0, 3}};
    EXPECT_EQ(w.random.asked, ranges);
    EXPECT_EQ(w.game->Spawnquestion->text(), "Test question 1");
    std::vector<std::string> shown;
    for (auto* l : w.game->QuestionAnswer) shown.push_back(l->text());
    EXPECT_EQ(shown, (std::vector<std::string>{"Wrong 1b", "Right 1", "Wrong 1c", "Wrong 1a"}));
    EXPECT_EQ(w.game->SpawnquestionYes->text(), "Statement 1");
    EXPECT_EQ(w.game->SpawnquestionMan->text(), "Who 2");
    EXPECT_EQ(w.game->randQ1, 1);
    EXPECT_EQ(w.game->randQ2, 1);
    EXPECT_EQ(w.game->randQ3, 2);

    EXPECT_EQ(w.game->MaxScoreTest->text(), "Макс: 5");
    EXPECT_EQ(w.game->MaxScoreMan->text(), "Макс: 2");
    EXPECT_EQ(w.game->MaxScoreYes->text(), "Макс: 3");
    EXPECT_EQ(w.game->maxArcText->text(), "Макс: 9");
    EXPECT_TRUE(w.store.writes.empty());
}

// Every truth-value button against every pair of truth values: each button is judged by its own entry alone.
TEST(VictoryGame, TruthValueAnswersForEveryPairOfTruthValues) {
    struct Op {
        const char* name;
        void (VictoryGame::*answer)();
        bool manMode;
        int entry;  // which truth value judges the button
        kq::Object* VictoryGame::*button;
    };
    const Op ops[] = {
        {"Yes", &VictoryGame::ButtonAnswersYesT, false, 0, &VictoryGame::YesBut},
        {"No", &VictoryGame::ButtonAnswersYesF, false, 1, &VictoryGame::NoBut},
        {"Man", &VictoryGame::ButtonAnswersManTT, true, 0, &VictoryGame::ManBut},
        {"Woman", &VictoryGame::ButtonAnswersManF, true, 1, &VictoryGame::WomBut},
    };
    const std::array<bool, 2> truths[] = {{true, true}, {true, false}, {false, true}, {false, false}};

    for (const Op& op : ops) {
        for (const auto& truth : truths) {
            SCOPED_TRACE(std::string(op.name) + " with " + (truth[0] ? "T" : "F") + (truth[1] ? "T" : "F"));
            ModesWorld w;
            w.game->questionsYesNo = modestest::yesBank(2, truth);
            w.game->questionsManWoman = modestest::manBank(2, truth);
            w.start();
            const bool right = truth[static_cast<std::size_t>(op.entry)];
            kq::Object* pressed = w.game->*op.button;
            auto poolCount = [&] { return op.manMode ? w.game->qListMan.count() : w.game->qListYes.count(); };
            kq::Label* question = op.manMode ? w.game->SpawnquestionMan : w.game->SpawnquestionYes;

            (w.game->*op.answer)();

            EXPECT_EQ(w.game->scoree, right ? 1 : 0);
            EXPECT_EQ(w.scoreTexts(), std::vector<std::string>(3, right ? "1" : ""));
            EXPECT_EQ(w.soundPaths(), std::vector<std::string>{right ? "sounds/right.wav" : "sounds/wrong.wav"});
            EXPECT_EQ(w.clipsOn(pressed), std::vector<std::string>{right ? "ManWomTrue" : "ManWomFalse"});
            EXPECT_EQ(w.fivePanelsCatch(), right ? kAllCatch : kNoneCatch);
            w.scene->advance(0.5);
            EXPECT_FALSE(w.lose->shownSelf());
            // A right answer leaves its pool after half a second and the next statement comes; a miss keeps both.
            EXPECT_EQ(poolCount(), right ? 1 : 2);
            EXPECT_EQ(question->text(), right ? (op.manMode ? "Who 1" : "Statement 1") : (op.manMode ? "Who 0" : "Statement 0"));
            w.scene->advance(0.05);
            EXPECT_EQ(w.lose->shownSelf(), !right);
            EXPECT_TRUE(w.log.lines.empty());  // these modes write no line, right or wrong
            EXPECT_TRUE(w.store.writes.empty());
        }
    }
}

TEST(VictoryGame, TestMissRevealsEveryButtonShowingTheRightTextAndLogsLose) {
    ModesWorld w;
    // A wrong answer that repeats the right one: both buttons count as right.
    w.game->questionsTestss = {{"Who rows the Dusk Ferry?", {"Kesh", "Kesh", "Torm", "Varo"}}};
    w.start();

    w.game->ButtonAnswers(2);

    EXPECT_EQ(w.soundPaths(), std::vector<std::string>{"sounds/wrong.wav"});
    EXPECT_EQ(w.fivePanelsCatch(), kNoneCatch);
    const std::vector<modestest::PlayedClip> clips = {
        {"Screen/CanClassic/Answer0", "TrueAnswer", true},
        {"Screen/CanClassic/Answer1", "TrueAnswer", true},
        {"Screen/CanClassic/Answer2", "ManWomFalse", true},
    };
    EXPECT_EQ(w.clips, clips);
    EXPECT_EQ(w.log.lines, std::vector<std::string>{"Lose"});
    EXPECT_EQ(w.game->qList.count(), 1);  // a miss takes nothing out
    w.scene->advance(0.5);
    EXPECT_FALSE(w.lose->shownSelf());
    w.scene->advance(0.05);
    EXPECT_TRUE(w.lose->shownSelf());

    ModesWorld again;
    again.game->questionsTestss = w.game->questionsTestss;
    again.start();
    again.game->ButtonAnswers(1);
    EXPECT_EQ(again.game->scoree, 1);
    EXPECT_EQ(again.clipsOn(&again.answerButton(1)), std::vector<std::string>{"ManWomTrue"});
}

TEST(VictoryGame, HelpHidesTheFirstTwoWrongButtonsAndButtosActiveBringsThemBack) {
    struct Case {
        const char* name;
        std::array<std::string, 4> answers;
        std::deque<std::int32_t> script;  // pool index, then the shuffle's picks
        std::array<bool, 4> hidden;
    };
    const Case cases[] = {
        {"right on 0", {"R", "A", "B", "C"}, {}, {false, true, true, false}},
        {"right on 1", {"R", "A", "B", "C"}, {0, 1, 0, 0, 0}, {true, false, true, false}},
        {"right on 3", {"R", "A", "B", "C"}, {0, 1, 1, 1, 0}, {true, true, false, false}},
        {"right text twice", {"R", "R", "B", "C"}, {}, {false, false, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ModesWorld w;
        w.game->questionsTestss = {{"Q", c.answers}};
        w.random.script = c.script;
        w.start();

        w.game->Help();
        w.game->Help();  // a second hint finds two already hidden and hides no more
        for (int i = 0; i < 4; ++i) EXPECT_EQ(!w.answerButton(i).shownSelf(), c.hidden[static_cast<std::size_t>(i)]) << i;

        w.game->ButtosActive();
        for (int i = 0; i < 4; ++i) EXPECT_TRUE(w.answerButton(i).shownSelf()) << i;
    }
}

TEST(VictoryGame, EachSkipTouchesOnlyItsOwnPool) {
    struct Case {
        const char* name;
        void (VictoryGame::*skip)();
        int mode;  // 0 test, 1 yes/no, 2 man/woman
    };
    const Case cases[] = {
        {"SkipQuestion", &VictoryGame::SkipQuestion, 0},
        {"SkipQuestionYes", &VictoryGame::SkipQuestionYes, 1},
        {"SkipQuestionMan", &VictoryGame::SkipQuestionMan, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ModesWorld w;
        w.start();
        w.game->Help();

        (w.game->*c.skip)();

        auto& g = *w.game;
        EXPECT_EQ(g.qList.count(), c.mode == 0 ? 2 : 3);
        EXPECT_EQ(g.qListYes.count(), c.mode == 1 ? 2 : 3);
        EXPECT_EQ(g.qListMan.count(), c.mode == 2 ? 2 : 3);
        // The skipped question is gone, so the first entry is now the next record.
        EXPECT_EQ(g.Spawnquestion->text(), c.mode == 0 ? "Test question 1" : "Test question 0");
        EXPECT_EQ(g.SpawnquestionYes->text(), c.mode == 1 ? "Statement 1" : "Statement 0");
        EXPECT_EQ(g.SpawnquestionMan->text(), c.mode == 2 ? "Who 1" : "Who 0");
        EXPECT_EQ(g.scoree, 0);
        EXPECT_TRUE(w.soundPaths().empty());
        EXPECT_TRUE(w.clips.empty());
        // Buttons the hint took away stay away over a skip.
        EXPECT_FALSE(w.answerButton(1).shownSelf());
        EXPECT_FALSE(w.answerButton(2).shownSelf());
    }
}

// Once a pool has run dry its last question stays up. Answering or skipping it again must take out nothing,
// and a removal that comes due after a rebuild must not take out the question that slid into its place.
TEST(VictoryGame, AnExhaustedPoolLosesNothingMore) {
    struct Mode {
        const char* name;
        std::function<void(VictoryGame&)> answerRight;
        void (VictoryGame::*skip)();
        void (VictoryGame::*rebuild)();
        std::function<std::int32_t(const VictoryGame&)> count;
        std::function<std::string(const VictoryGame&)> question;
    };
    const Mode modes[] = {
        {"test", [](VictoryGame& g) { g.ButtonAnswers(0); }, &VictoryGame::SkipQuestion, &VictoryGame::PlayGame,
         [](const VictoryGame& g) { return g.qList.count(); }, [](const VictoryGame& g) { return g.Spawnquestion->text(); }},
        {"yes/no", [](VictoryGame& g) { g.ButtonAnswersYesT(); }, &VictoryGame::SkipQuestionYes,
         &VictoryGame::OnClickPlayYes, [](const VictoryGame& g) { return g.qListYes.count(); },
         [](const VictoryGame& g) { return g.SpawnquestionYes->text(); }},
        {"man/woman", [](VictoryGame& g) { g.ButtonAnswersManTT(); }, &VictoryGame::SkipQuestionMan,
         &VictoryGame::OnClickPlayMan, [](const VictoryGame& g) { return g.qListMan.count(); },
         [](const VictoryGame& g) { return g.SpawnquestionMan->text(); }},
    };
    for (const Mode& m : modes) {
        SCOPED_TRACE(m.name);
        ModesWorld w;
        w.game->questionsTestss = modestest::testBank(2);
        w.game->questionsYesNo = modestest::yesBank(2);
        w.game->questionsManWoman = modestest::manBank(2);
        w.start();
        auto& g = *w.game;
        // Fixed to the lower bound, the draws take record 0, then record 1 at index 0, then find nothing.
        m.answerRight(g);
        w.scene->advance(0.5);
        const std::string last = m.question(g);
        m.answerRight(g);
        w.scene->advance(0.5);
        ASSERT_EQ(m.count(g), 0);
        EXPECT_EQ(w.log.lines, std::vector<std::string>{"You Win"});
        EXPECT_EQ(m.question(g), last);

        m.answerRight(g);
        w.scene->advance(0.5);
        EXPECT_EQ(g.scoree, 3);
        EXPECT_EQ(m.question(g), last);
        (g.*m.skip)();
        EXPECT_EQ(m.count(g), 0);
        EXPECT_EQ(w.log.lines, (std::vector<std::string>{"You Win", "You Win", "You Win"}));

        // The last record again, answered right; the pool is refilled before the removal comes due. The
        // rebuild's draw put record 0 at the remembered index, which is not the record that was answered.
        m.answerRight(g);
        (g.*m.rebuild)();
        ASSERT_EQ(m.count(g), 2);
        w.scene->advance(0.5);
        EXPECT_EQ(m.count(g), 2);
    }
}

TEST(VictoryGame, PressesWhileTheNextQuestionIsOnItsWayAreNotJudged) {
    ModesWorld w;
    w.start();
    w.enterArcade();

    w.game->ButtonAnswers(0);
    w.game->ButtonAnswers(0);  // a double tap
    w.game->ButtonAnswers(1);  // and a wrong one behind it
    EXPECT_EQ(w.soundPaths(), std::vector<std::string>{"sounds/right.wav"});
    EXPECT_EQ(w.fivePanelsCatch(), kAllCatch);
    w.scene->advance(0.6);
    EXPECT_EQ(w.game->arcScore, 1);
    EXPECT_EQ(w.clipsOn(w.man), std::vector<std::string>{"canFadee"});
    EXPECT_EQ(w.game->qList.count(), 2);
    EXPECT_FALSE(w.lose->shownSelf());

    // Once the next question is up, presses count again.
    w.game->ButtonAnswers(1);
    EXPECT_EQ(w.fivePanelsCatch(), kNoneCatch);
}

TEST(VictoryGame, HoldingEscapeQuitsAtOnceOnlyWhileTheScreenIsUp) {
    ModesWorld w;
    w.start();
    w.scene->advance(0.1);
    EXPECT_EQ(w.app.quits, 0);

    w.game->ButtonAnswers(0);  // a sequence is pending; quitting does not wait for it
    w.keys.press("escape");
    w.scene->frame(kq::Scene::kFrameStep);
    EXPECT_EQ(w.app.quits, 1);
    EXPECT_TRUE(w.store.writes.empty());

    w.keys.release("escape");
    w.scene->advance(0.1);
    EXPECT_EQ(w.app.quits, 1);

    w.screen->hide();  // another screen is up: the key is not this screen's
    w.keys.press("escape");
    w.scene->advance(0.1);
    EXPECT_EQ(w.app.quits, 1);
}

// Empty banks never draw, so there is no question to judge: presses and the hint do nothing at all.
TEST(VictoryGame, EmptyBanksLeaveNothingToJudge) {
    ModesWorld w;
    w.game->questionsTestss.clear();
    w.game->questionsYesNo.clear();
    w.game->questionsManWoman.clear();
    w.start();
    EXPECT_EQ(w.log.lines, (std::vector<std::string>{"You Win", "You Win", "You Win"}));

    w.game->ButtonAnswers(0);
    w.game->ButtonAnswersYesT();
    w.game->ButtonAnswersYesF();
    w.game->ButtonAnswersManTT();
    w.game->ButtonAnswersManF();
    w.game->Help();
    w.scene->advance(0.6);

    EXPECT_TRUE(w.soundPaths().empty());
    EXPECT_TRUE(w.clips.empty());
    EXPECT_EQ(w.fivePanelsCatch(), kAllCatch);
    EXPECT_FALSE(w.lose->shownSelf());
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(w.answerButton(i).shownSelf());
}
