#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>

#include "modes/modes_fixture.h"

using kavren::VictoryGame;
using modestest::ModesWorld;
using modestest::PlayedClip;

namespace {

// One right answer in each mode, in the arcade's order, each followed by its half second.
void rightTest(ModesWorld& w) {
    w.game->ButtonAnswers(0);
    w.scene->advance(0.5);
}
void rightMan(ModesWorld& w) {
    w.game->ButtonAnswersManTT();
    w.scene->advance(0.5);
}
void rightYes(ModesWorld& w) {
    w.game->ButtonAnswersYesT();
    w.scene->advance(0.5);
}

}  // namespace

TEST(Arcade, ThreeRightAnswersCycleTheModesAndStoreTheBestOnlyWhenPassed) {
    struct Case {
        std::int32_t storedBest;
        std::vector<std::int32_t> writes;
    };
    const Case cases[] = {{0, {1, 2, 3}}, {2, {3}}, {3, {}}, {7, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE("stored best " + std::to_string(c.storedBest));
        ModesWorld w;
        w.store.preset("ScoreArc", c.storedBest);
        w.start();
        w.enterArcade();
        auto& g = *w.game;
        const std::string bestAfter = "Макс: " + std::to_string(std::max(3, c.storedBest));

        rightTest(w);
        EXPECT_TRUE(w.man->shownSelf());
        EXPECT_FALSE(w.yes->shownSelf());
        EXPECT_EQ(g.arcScore, 1);
        rightMan(w);
        EXPECT_TRUE(w.yes->shownSelf());
        EXPECT_EQ(g.arcScore, 2);
        rightYes(w);

        EXPECT_EQ(g.arcScore, 3);
        EXPECT_EQ(g.arcText->text(), "3");
        // The test panel is on top again: the two stacked over it are gone.
        EXPECT_TRUE(w.classic->shownSelf());
        EXPECT_FALSE(w.man->shownSelf());
        EXPECT_FALSE(w.yes->shownSelf());
        EXPECT_EQ(w.store.writesOf("ScoreArc"), c.writes);
        EXPECT_EQ(w.store.get("ScoreArc"), std::max(3, c.storedBest));
        EXPECT_EQ(g.maxArcText->text(), bestAfter);
        // The hand-over fades: in on the man panel once shown, in on the yes panel before it shows, out on the
        // yes panel once it is hidden.
        const std::vector<PlayedClip> fades = {
            {"Screen/CanMan", "canFadee", true},
            {"Screen/CanYes", "canFadee", false},
            {"Screen/CanYes", "MenuFade", false},
        };
        std::vector<PlayedClip> seen;
        for (auto& p : w.clips) {
            if (p.clip == "canFadee" || p.clip == "MenuFade") seen.push_back(p);
        }
        EXPECT_EQ(seen, fades);
        // Arcade points are not mode points.
        EXPECT_EQ(g.scoree, 0);
        EXPECT_EQ(w.scoreTexts(), std::vector<std::string>(3, "0"));
        EXPECT_EQ(g.MaxScoreTest->text(), "Макс: 0");
        EXPECT_EQ(g.MaxScoreMan->text(), "Макс: 0");
        EXPECT_EQ(g.MaxScoreYes->text(), "Макс: 0");
        // Each mode drew its next question on its own panel, waiting for the next cycle.
        EXPECT_EQ(g.qList.count(), 2);
        EXPECT_EQ(g.qListMan.count(), 2);
        EXPECT_EQ(g.qListYes.count(), 2);
    }
}

TEST(Arcade, DressIsWornFromOffScoresUntilArcadeExit) {
    ModesWorld w;
    w.start();
    auto& g = *w.game;
    auto dressed = [&] {
        std::vector<bool> v = {g.backArcade->shownSelf(),         g.classicCircle->shownSelf(),
                               g.manCircle->shownSelf(),          g.yesCircle->shownSelf(),
                               g.MaxScoreTest->object().shownSelf(), g.MaxScoreMan->object().shownSelf(),
                               g.MaxScoreYes->object().shownSelf()};
        for (auto* b : g.backButss) v.push_back(b->shownSelf());
        return v;
    };
    const std::vector<bool> inMenu = {false, true, true, true, true, true, true, true, true, true};
    const std::vector<bool> inArcade = {true, false, false, false, false, false, false, false, false, false};
    EXPECT_EQ(dressed(), inMenu);

    g.ArcadePlay();
    EXPECT_EQ(dressed(), inMenu);  // the dress comes with the first point, or with OffScores
    rightTest(w);
    EXPECT_EQ(dressed(), inArcade);

    g.ArcadeExit();
    EXPECT_FALSE(g.ArcadeBool);
    EXPECT_EQ(dressed(), inMenu);
    EXPECT_EQ(g.arcScore, 1);  // only Playy clears it
    EXPECT_EQ(w.store.writesOf("ScoreArc"), std::vector<std::int32_t>{1});
    EXPECT_EQ(g.maxArcText->text(), "Макс: 1");

    // Back into the arcade without Playy: the new run goes on from the old score.
    g.ArcadePlay();
    rightTest(w);
    EXPECT_EQ(g.arcScore, 2);
}

// Leaving a mode outside the arcade stores its score when it beats the best, and only then.
TEST(Arcade, ModeBestIsStoredOnlyOnLeavingOutsideTheArcadeAndOnlyWhenAbove) {
    struct Mode {
        const char* name;
        const char* key;
        std::function<void(ModesWorld&)> right;
        void (VictoryGame::*exit)();
        kq::Label* VictoryGame::*best;
        std::size_t scoreLabel;
    };
    const Mode modes[] = {
        {"test", "ScoreTest", rightTest, &VictoryGame::ExitMenuTest, &VictoryGame::MaxScoreTest, 0},
        {"man/woman", "ScoreMan", rightMan, &VictoryGame::ExitMenuMan, &VictoryGame::MaxScoreMan, 1},
        {"yes/no", "ScoreYes", rightYes, &VictoryGame::ExitMenuYes, &VictoryGame::MaxScoreYes, 2},
    };
    for (const Mode& m : modes) {
        for (const std::int32_t stored : {2, 3}) {
            SCOPED_TRACE(std::string(m.name) + ", stored " + std::to_string(stored));
            ModesWorld w;
            w.game->questionsTestss = modestest::testBank(4);
            w.game->questionsYesNo = modestest::yesBank(4);
            w.game->questionsManWoman = modestest::manBank(4);
            w.store.preset(m.key, stored);
            w.start();
            auto& g = *w.game;
            g.Playy();
            for (int i = 0; i < 3; ++i) m.right(w);
            // The label follows a score that passed the best at once; the store waits.
            EXPECT_EQ((g.*m.best)->text(), "Макс: 3");
            EXPECT_TRUE(w.store.writes.empty());

            (g.*m.exit)();

            EXPECT_EQ(w.store.writesOf(m.key), stored < 3 ? std::vector<std::int32_t>{3} : std::vector<std::int32_t>{});
            EXPECT_EQ(w.store.writes.size(), stored < 3 ? 1u : 0u);
            EXPECT_EQ((g.*m.best)->text(), "Макс: 3");
            EXPECT_EQ(g.scoree, 0);
            for (std::size_t i = 0; i < 3; ++i) {
                EXPECT_EQ(g.TextScore[i]->text(), i == m.scoreLabel ? "0" : "3") << i;
            }
        }

        SCOPED_TRACE(std::string(m.name) + " inside the arcade");
        ModesWorld w;
        w.start();
        w.game->ArcadePlay();
        w.game->scoree = 5;
        w.game->TextScore[m.scoreLabel]->setText("5");
        (w.game->*m.exit)();
        EXPECT_TRUE(w.store.writes.empty());
        EXPECT_EQ(w.game->scoree, 5);
        EXPECT_EQ(w.game->TextScore[m.scoreLabel]->text(), "5");
        EXPECT_EQ((w.game->*m.best)->text(), "Макс: 0");
    }
}

// Outside the arcade a mode's best is written only by leaving the mode. A best passed in a run and then missed
// shows on the lose panel but is lost to Again; quitting the app from the middle of a run stores nothing either.
TEST(Arcade, AScoreLostToAMissIsNeverStored) {
    struct Mode {
        const char* name;
        const char* key;
        std::function<void(ModesWorld&)> right;
        std::function<void(VictoryGame&)> wrong;
        void (VictoryGame::*exit)();
        kq::Label* VictoryGame::*best;
        kq::Object* ModesWorld::*panel;
    };
    const Mode modes[] = {
        {"test", "ScoreTest", rightTest, [](VictoryGame& g) { g.ButtonAnswers(1); }, &VictoryGame::ExitMenuTest,
         &VictoryGame::MaxScoreTest, &ModesWorld::classic},
        {"man/woman", "ScoreMan", rightMan, [](VictoryGame& g) { g.ButtonAnswersManF(); },
         &VictoryGame::ExitMenuMan, &VictoryGame::MaxScoreMan, &ModesWorld::man},
        {"yes/no", "ScoreYes", rightYes, [](VictoryGame& g) { g.ButtonAnswersYesF(); }, &VictoryGame::ExitMenuYes,
         &VictoryGame::MaxScoreYes, &ModesWorld::yes},
    };
    const auto world = [](const Mode& m) {
        auto w = std::make_unique<ModesWorld>();
        w->game->questionsTestss = modestest::testBank(4);
        w->game->questionsYesNo = modestest::yesBank(4);
        w->game->questionsManWoman = modestest::manBank(4);
        w->store.preset(m.key, 2);
        w->start();
        (w.get()->*m.panel)->show();  // the mode being played
        w->game->Playy();
        return w;
    };
    for (const Mode& m : modes) {
        SCOPED_TRACE(m.name);
        {
            auto w = world(m);
            auto& g = *w->game;
            for (int i = 0; i < 3; ++i) m.right(*w);
            m.wrong(g);
            EXPECT_EQ((g.*m.best)->text(), "Макс: 3");  // the lose panel shows the passed best
            w->scene->advance(0.6);
            ASSERT_TRUE(w->lose->shownSelf());
            g.Again();
            g.Continue();
            EXPECT_EQ((g.*m.best)->text(), "Макс: 3");  // still showing the lost score
            (g.*m.exit)();
            EXPECT_TRUE(w->store.writes.empty());
            EXPECT_EQ(w->store.get(m.key), 2);
            EXPECT_EQ((g.*m.best)->text(), "Макс: 2");
        }
        {
            SCOPED_TRACE("quit mid-run");
            auto w = world(m);
            for (int i = 0; i < 3; ++i) m.right(*w);
            w->scene->quit();
            EXPECT_TRUE(w->store.writes.empty());
        }
    }
}

TEST(Arcade, AgainAndContinueOutsideTheArcade) {
    ModesWorld w;
    w.start();
    auto& g = *w.game;
    g.Playy();
    w.man->show();  // the man/woman mode is being played
    rightMan(w);
    rightMan(w);
    ASSERT_EQ(g.qListMan.count(), 1);

    g.ButtonAnswersManF();
    w.scene->advance(0.6);
    ASSERT_TRUE(w.lose->shownSelf());
    g.Continue();
    EXPECT_FALSE(w.lose->shownSelf());
    EXPECT_EQ(w.fivePanelsCatch(), std::vector<bool>(5, true));
    EXPECT_EQ(g.scoree, 2);
    EXPECT_EQ(w.scoreTexts(), std::vector<std::string>(3, "2"));
    EXPECT_EQ(g.qListMan.count(), 3);
    EXPECT_TRUE(w.man->shownSelf());

    rightMan(w);
    g.ButtonAnswersManF();
    w.scene->advance(0.6);
    g.Again();
    EXPECT_FALSE(w.lose->shownSelf());
    EXPECT_EQ(w.fivePanelsCatch(), std::vector<bool>(5, true));
    EXPECT_EQ(g.scoree, 0);
    EXPECT_EQ(w.scoreTexts(), std::vector<std::string>(3, "0"));
    EXPECT_EQ(g.arcText->text(), "0");
    EXPECT_EQ(g.qList.count(), 3);
    EXPECT_EQ(g.qListYes.count(), 3);
    EXPECT_EQ(g.qListMan.count(), 3);
    // Outside the arcade the restart stays on the mode's own panel.
    EXPECT_TRUE(w.man->shownSelf());
    EXPECT_FALSE(w.classic->shownSelf());
    EXPECT_TRUE(w.store.writes.empty());
}

TEST(Arcade, ContinueGoesOnAtTheMissAndAgainStartsOverOnTheTest) {
    ModesWorld w;
    w.game->questionsYesNo = modestest::yesBank(3, {false, true});
    w.start();
    w.enterArcade();
    auto& g = *w.game;
    rightTest(w);
    rightMan(w);
    g.ButtonAnswersYesT();  // no is right
    w.scene->advance(0.6);
    ASSERT_TRUE(w.lose->shownSelf());

    g.Continue();
    EXPECT_FALSE(w.lose->shownSelf());
    EXPECT_TRUE(g.ArcadeBool);
    EXPECT_EQ(g.arcScore, 2);
    EXPECT_TRUE(w.man->shownSelf());
    EXPECT_TRUE(w.yes->shownSelf());
    EXPECT_EQ(w.fivePanelsCatch(), std::vector<bool>(5, true));
    g.ButtonAnswersYesF();
    w.scene->advance(0.5);
    EXPECT_EQ(g.arcScore, 3);
    EXPECT_FALSE(w.yes->shownSelf());

    rightTest(w);
    g.ButtonAnswersManF();  // man is right
    w.scene->advance(0.6);
    g.Again();
    EXPECT_TRUE(g.ArcadeBool);
    EXPECT_EQ(g.arcScore, 0);
    EXPECT_EQ(g.arcText->text(), "0");
    EXPECT_TRUE(w.classic->shownSelf());
    EXPECT_FALSE(w.man->shownSelf());
    EXPECT_FALSE(w.yes->shownSelf());
    EXPECT_FALSE(w.lose->shownSelf());
    EXPECT_EQ(w.fivePanelsCatch(), std::vector<bool>(5, true));
    EXPECT_EQ(w.store.get("ScoreArc"), 4);  // the run's best, stored at the point itself
}

// Content may start the counts anywhere in their range and call ScoreUp and ArcadeUp as often as it likes: each
// stops at the largest whole number instead of overflowing.
TEST(Arcade, TheCountsStopAtTheLargestNumber) {
    constexpr std::int32_t top = std::numeric_limits<std::int32_t>::max();
    ModesWorld w;
    w.start();
    auto& g = *w.game;
    g.scoree = top - 1;
    g.ButtonAnswers(0);
    g.ScoreUp();
    EXPECT_EQ(g.scoree, top);
    w.enterArcade();
    g.arcScore = top - 1;
    rightTest(w);
    g.ArcadeUp();
    EXPECT_EQ(g.arcScore, top);
    EXPECT_EQ(g.arcText->text(), std::to_string(top));
}
