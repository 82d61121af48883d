#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "quiz/quiz_world.h"

// Whole runs of the two quizzes, each rule once for both; the row of differences (quiz_world.h) says what each
// quiz prints, stores and pays.

namespace {

using namespace quiztest;
using Clips = std::vector<std::pair<std::string, std::string>>;
using Sounds = std::vector<std::string>;
using Shown = std::array<bool, 4>;

template <class Quiz>
class QuizRun : public ::testing::Test {};
TYPED_TEST_SUITE(QuizRun, Quizzes, QuizNames);

// A whole run in each language: start behind the menu, play, three right answers, a wrong one, back to the menu.
// Random at its lower bound keeps the right answer on button 0.
TYPED_TEST(QuizRun, PlayRightRightRightWrongBack) {
    using Row = QuizRow<TypeParam>;
    const std::string tail = "/4";  // out of the bank's four questions
    for (int lang : {0, 1}) {
        SCOPED_TRACE(lang == 0 ? "English" : "Russian");
        QuizWorld<TypeParam> s(4, lang);
        s.w.store.preset(Row::bestKey, 2);
        s.w.store.preset("Mon1", 7);
        s.start();
        auto& q = *s.quiz;
        EXPECT_EQ(s.prompt(), promptFor(lang, 0)) << "a first question is drawn behind the menu";
        EXPECT_EQ(s.score(), "scene") << "the score keeps its scene text until it first changes";
        EXPECT_EQ(s.best(), "2");
        if constexpr (Row::paysCoins) {
            EXPECT_EQ(q.montxt->text(), "7");
            EXPECT_EQ(s.winCoins->text(), "scene") << "the second coin label waits for the first change";
        }
        EXPECT_TRUE(s.menuCatches());

        q.PlayGame();
        EXPECT_EQ(q.MenuIm->material(), q.diss);
        EXPECT_EQ(s.w.clips, (Clips{{"Quiz/Menu", "CanMenuAnim"}}));
        EXPECT_FALSE(s.menuCatches());
        s.w.scene->advance(0.44);
        EXPECT_TRUE(s.w.audio.played.empty());
        s.w.scene->advance(0.01);
        EXPECT_EQ(s.w.soundPaths(), (Sounds{kStart}));
        s.w.clips.clear();

        s.answer(0);
        EXPECT_EQ(s.w.soundPaths(), (Sounds{kStart, kRight}));
        EXPECT_EQ(s.w.clips, (Clips{{"Quiz/Game/Answer0", "ButGren"}, {"Quiz/Game/RightMark", "checkTr"}}));
        EXPECT_EQ(s.score(), "1" + tail);
        if constexpr (Row::paysCoins) {
            EXPECT_EQ(q.montxt->text(), "8");
            EXPECT_EQ(s.winCoins->text(), "8");
            EXPECT_EQ(s.w.store.get("Mon1"), 8);
        } else {
            EXPECT_EQ(s.w.store.get("Mon1"), 7) << "a right answer here pays no coin";
        }
        EXPECT_EQ(s.w.store.get(Row::bestKey), 2);
        EXPECT_EQ(s.best(), "2");
        s.w.scene->advance(0.49);
        EXPECT_EQ(s.prompt(), promptFor(lang, 0)) << "the question stays for half a second";
        s.w.scene->advance(0.01);
        EXPECT_EQ(s.prompt(), promptFor(lang, 1));

        s.answerRight();
        EXPECT_EQ(s.score(), "2" + tail);
        EXPECT_EQ(s.best(), "2") << "equal to the best is not above it";
        s.answerRight();
        EXPECT_EQ(s.score(), "3" + tail);
        EXPECT_EQ(s.best(), "3");
        EXPECT_EQ(s.w.store.get(Row::bestKey), 3);
        EXPECT_EQ(s.prompt(), promptFor(lang, 3));

        s.w.clips.clear();
        s.answer(2);
        EXPECT_EQ(s.w.soundPaths(), (Sounds{kStart, kRight, kRight, kRight, kWrong}));
        EXPECT_EQ(s.w.clips, (Clips{{"Quiz/Game/WrongMark", "false"}, {"Quiz/Game/Answer2", "ButRed"}}));
        EXPECT_EQ(q.qList.count(), 0) << "the lost question is out at once";
        s.w.scene->advance(0.39);
        EXPECT_FALSE(s.lose->shownSelf());
        s.w.scene->advance(0.01);
        EXPECT_TRUE(s.lose->shownSelf());
        EXPECT_EQ(s.score(), "3" + tail);

        q.kunai1->layout.anchoredPosition = {40, -12};
        q.kunai2->layout.anchoredPosition = {-8, 30};
        s.w.clips.clear();
        q.ExitMenu();
        EXPECT_EQ(q.kunai1->layout.anchoredPosition, (kq::Vec2{0, 0}));
        EXPECT_EQ(q.kunai2->layout.anchoredPosition, (kq::Vec2{0, 0}));
        EXPECT_EQ(q.MenuIm->material(), q.reverseDis);
        EXPECT_EQ(s.w.clips, (Clips{{"Quiz/Menu", "CanMenuAnimPlus"}}));
        EXPECT_TRUE(s.menuCatches());
        EXPECT_EQ(s.score(), "0" + tail);
        EXPECT_EQ(s.best(), "3");
        EXPECT_EQ(s.w.store.get(Row::bestKey), 3);
        for (const auto& write : s.w.store.writes) {
            EXPECT_TRUE(write.key == Row::bestKey || (Row::paysCoins && write.key == "Mon1")) << write.key;
        }
    }
}

// English draws from the English array into the English current record, Russian likewise, under whatever names
// the quiz gives them; any other code draws and judges nothing.
TYPED_TEST(QuizRun, TheStoredLanguageChoosesTheArrayAndTheRecordJudged) {
    using Row = QuizRow<TypeParam>;
    for (int lang : {0, 1, 2}) {
        SCOPED_TRACE("language " + std::to_string(lang));
        QuizWorld<TypeParam> s(3, lang);
        // The Russian bank is the longer one: the score counts out of the bank the language plays.
        for (int i = 3; i < 5; ++i) s.russian().push_back(s.template record<1>(i));
        const std::string scenePrompt = s.prompt();
        s.start();
        s.play();
        auto& q = *s.quiz;
        EXPECT_EQ(q.*Row::englishCurrent, lang == 0 ? &(q.*Row::englishRecords)[0] : nullptr);
        EXPECT_EQ(q.*Row::russianCurrent, lang == 1 ? &(q.*Row::russianRecords)[0] : nullptr);
        if (lang == 2) {
            EXPECT_TRUE(s.w.random.asked.empty());
            EXPECT_EQ(s.prompt(), scenePrompt);
            s.answer(0);
            q.Help();
            s.w.scene->advance(1.0);
            EXPECT_EQ(s.w.soundPaths(), (Sounds{kStart}));
            EXPECT_EQ(s.w.clips, (Clips{{"Quiz/Menu", "CanMenuAnim"}}));
            EXPECT_EQ(s.shownButtons(), (Shown{true, true, true, true}));
            EXPECT_EQ(s.w.store.get("Mon1"), 0);
            continue;
        }
        EXPECT_EQ(s.prompt(), promptFor(lang, 0));
        EXPECT_EQ(s.names(), answersFor(lang, 0));
        s.answer(0);
        EXPECT_EQ(s.score(), lang == 0 ? "1/3" : "1/5");
        s.w.scene->advance(0.5);
        EXPECT_EQ(s.prompt(), promptFor(lang, 1)) << "the next question comes from the same language";
    }
}

// The best score is written only when the run is strictly above the best as last read. To see a write that would
// not change the value, the test sets the stored key behind the quiz's back.
TYPED_TEST(QuizRun, BestScoreIsWrittenOnlyAboveTheBestAsLastRead) {
    const char* key = QuizRow<TypeParam>::bestKey;
    QuizWorld<TypeParam> s(8);
    s.start();
    EXPECT_EQ(s.best(), "0");
    s.w.store.preset(key, 2);
    s.play();
    EXPECT_EQ(s.best(), "0") << "entering play reads the best without showing it";
    s.w.store.preset(key, -1);
    s.answerRight();
    s.answerRight();
    EXPECT_EQ(s.w.store.get(key), -1) << "1 and 2 are not above the 2 read at play";
    EXPECT_EQ(s.best(), "0");
    s.answerRight();
    EXPECT_EQ(s.w.store.get(key), 3);
    EXPECT_EQ(s.best(), "3");

    s.w.store.preset(key, -1);
    s.answer(s.wrongButton());
    EXPECT_EQ(s.w.store.get(key), 3) << "a lost run above the best is stored at once";
    EXPECT_FALSE(s.lose->shownSelf());

    s.w.store.preset(key, -1);
    s.w.scene->quit();
    EXPECT_EQ(s.w.store.get(key), 3) << "and again when the app quits";
}

// The picture quiz's hint asks the language component, the text quiz's the store. Each case makes the two
// disagree: the source that is asked decides which record judges the labels.
TYPED_TEST(QuizRun, TheHintAsksItsOwnSourceOfTheLanguage) {
    using Row = QuizRow<TypeParam>;
    const Shown hinted{true, false, false, true};  // right answer on button 0
    const Shown untouched{true, true, true, true};
    QuizWorld<TypeParam> s(3, 1);
    s.quiz->langg = &s.lang;  // the text quiz holds one too and must not read it
    s.start();
    s.play();

    s.w.store.preset("Language", 0);
    s.lang.valuee = 1;
    s.quiz->Help();
    EXPECT_EQ(s.shownButtons(), Row::hintReadsStore ? untouched : hinted) << "no English question drawn yet";

    s.quiz->ButtosActive();
    s.w.store.preset("Language", 1);
    s.lang.valuee = 0;
    s.quiz->Help();
    EXPECT_EQ(s.shownButtons(), Row::hintReadsStore ? hinted : untouched);

    s.quiz->ButtosActive();
    s.w.store.preset("Language", 2);
    s.lang.valuee = 2;
    s.quiz->Help();
    EXPECT_EQ(s.shownButtons(), untouched);
}

// A language switched between a right answer and its next draw: the late draw starts the new language's pool.
TYPED_TEST(QuizRun, ALanguageSwitchBeforeTheNextDrawStartsThatLanguagesPool) {
    QuizWorld<TypeParam> s(3, 0);
    s.start();
    s.play();
    s.answer(0);
    s.w.store.preset("Language", 1);
    s.w.scene->advance(0.5);
    EXPECT_EQ(s.prompt(), promptFor(1, 0));
    EXPECT_EQ(s.names(), answersFor(1, 0));
    EXPECT_EQ(s.quiz->qList.count(), 3);
    s.answer(0);
    EXPECT_EQ(s.score(), "2/3") << "judged against the record now on screen";
}

// A miss, then back to the menu before the lose panel is due: the run is gone, so no lose panel comes up over the
// menu, nor over a new run started within the wait; a miss in that new run still brings its panel.
TYPED_TEST(QuizRun, BackToTheMenuDuringTheLoseWaitKeepsThePanelDown) {
    // A run, a miss, and back to the menu a tenth of a second later.
    auto missAndLeave = [](QuizWorld<TypeParam>& s) {
        s.start();
        s.play();
        s.answer(s.wrongButton());
        s.w.scene->advance(0.1);
        s.quiz->ExitMenu();
    };
    for (const bool playAgain : {false, true}) {
        SCOPED_TRACE(playAgain ? "and straight into a new run" : "and stay on the menu");
        QuizWorld<TypeParam> s(5);
        missAndLeave(s);
        if (playAgain) s.quiz->PlayGame();
        s.w.scene->advance(0.5);
        EXPECT_FALSE(s.lose->shownSelf());
        EXPECT_FALSE(s.quiz->lostRun());
    }
    QuizWorld<TypeParam> s(5);
    missAndLeave(s);
    s.play();
    s.answer(s.wrongButton());
    s.w.scene->advance(0.4);
    EXPECT_TRUE(s.lose->shownSelf());
    EXPECT_TRUE(s.quiz->lostRun());
}

// Content may start a score anywhere in its range and call ScoreUp as often as it likes: the count stops at the
// largest whole number instead of overflowing.
TYPED_TEST(QuizRun, AScoreStopsAtTheLargestNumber) {
    constexpr std::int32_t top = std::numeric_limits<std::int32_t>::max();
    QuizWorld<TypeParam> s(5);
    s.start();
    s.play();
    s.quiz->scoree = top - 1;
    s.answerRight();
    s.quiz->ScoreUp();
    EXPECT_EQ(s.quiz->scoree, top);
    EXPECT_EQ(s.score(), std::to_string(top) + "/5");
}

TEST(PictureQuiz, ThreeRightAnswersAndACoinRewardAdd53) {
    QuizWorld<KavrenGame> s(5);
    s.w.store.preset("Mon1", 7);
    s.start();
    s.play();
    for (int i = 0; i < 3; ++i) s.answerRight();
    s.quiz->MoneyBuy();
    EXPECT_EQ(s.quiz->moneyyy, 60);
    EXPECT_EQ(s.quiz->montxt->text(), "60");
    EXPECT_EQ(s.winCoins->text(), "60");
    EXPECT_EQ(s.w.store.get("Mon1"), 60);
    EXPECT_EQ(s.score(), "3/5") << "coins are not points";
}

// A stored balance at the top of its range (an edited or salvaged file) stays there instead of turning negative.
TEST(PictureQuiz, TheCoinBalanceStopsAtTheLargestNumber) {
    constexpr std::int32_t top = std::numeric_limits<std::int32_t>::max();
    QuizWorld<KavrenGame> s(5);
    s.w.store.preset("Mon1", top - 20);
    s.start();
    s.play();
    s.quiz->MoneyBuy();
    EXPECT_EQ(s.w.store.get("Mon1"), top);
    s.answerRight();
    EXPECT_EQ(s.quiz->moneyyy, top);
    EXPECT_EQ(s.quiz->montxt->text(), std::to_string(top));
    EXPECT_EQ(s.w.store.get("Mon1"), top);
}

}  // namespace
