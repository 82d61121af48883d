/*
 * Drives the picture quiz through answers, hints, rewards and menu changes, on a clock that moves
 * only when a test advances it. A PictureWorld takes a record count and, where it matters, a
 * language code; stored values meant for the first read must be set before start(), which draws a
 * question and shows the best score and the coins. Entering play reads the best score again. The
 * tests then compare labels, sounds, clips, the question pool and the store, often just before and
 * just after a delay ends.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "quiz/quiz_world.h"

namespace {

using namespace quiztest;
using Clips = std::vector<std::pair<std::string, std::string>>;
using Sounds = std::vector<std::string>;

using PictureWorld = QuizWorld<KavrenGame>;

// The parameter is the stored language code, 0 for English and 1 for Russian; it also picks the
// expected prompts.
class PictureRun : public ::testing::TestWithParam<int> {};

// A whole run in one language: start behind the menu, play, three right answers, a wrong one, back to the menu.
TEST_P(PictureRun, PlayRightRightRightWrongBack) {
    const int lang = GetParam();
    PictureWorld s(4, lang);
    // With a best of 2, three right answers cover every case: 1 is below it, 2 equals it and 3
    // beats it. Starting from 7 coins, the first payment shows as 8.
    s.w.store.set("Score1", 2);
    s.w.store.set("Mon1", 7);
    s.start();
    auto& q = *s.quiz;
    EXPECT_EQ(s.prompt(), promptFor(lang, 0)) << "a first question is drawn behind the menu";
    EXPECT_EQ(s.score(), "scene");
    EXPECT_EQ(s.best(), "2");
    EXPECT_EQ(q.montxt->text(), "7");
    EXPECT_EQ(s.winCoins->text(), "scene") << "the second coin label waits for the first change";
    EXPECT_TRUE(s.menuCatches());

    q.PlayGame();
    EXPECT_EQ(q.MenuIm->material(), q.diss);
    EXPECT_EQ(s.w.clips, (Clips{{"Quiz/Menu", "CanMenuAnim"}}));
    EXPECT_FALSE(s.menuCatches());
    // The two advances land on either side of the start sound's delay, which places it about 0.45
    // seconds after PlayGame().
    s.w.scene->advance(0.44);
    EXPECT_TRUE(s.w.audio.played.empty());
    s.w.scene->advance(0.01);
    EXPECT_EQ(s.w.soundPaths(), (Sounds{kStart}));
    // Empties the clip record so that the exact list compared below holds just what the press
    // plays.
    s.w.clips.clear();

    s.answer(0);
    EXPECT_EQ(s.w.soundPaths(), (Sounds{kStart, kRight}));
    EXPECT_EQ(s.w.clips, (Clips{{"Quiz/Game/Answer0", "ButGren"}, {"Quiz/Game/RightMark", "checkTr"}}));
    EXPECT_EQ(s.score(), "1/124");
    EXPECT_EQ(q.montxt->text(), "8");
    EXPECT_EQ(s.winCoins->text(), "8");
    EXPECT_EQ(s.w.store.get("Mon1"), 8);
    EXPECT_EQ(s.w.store.get("Score1"), 2);
    EXPECT_EQ(s.best(), "2");
    s.w.scene->advance(0.49);
    EXPECT_EQ(s.prompt(), promptFor(lang, 0)) << "the question stays for half a second";
    s.w.scene->advance(0.01);
    EXPECT_EQ(s.prompt(), promptFor(lang, 1));

    s.answerRight();
    EXPECT_EQ(s.score(), "2/124");
    EXPECT_EQ(s.best(), "2") << "equal to the best is not above it";
    s.answerRight();
    EXPECT_EQ(s.score(), "3/124");
    EXPECT_EQ(s.best(), "3");
    EXPECT_EQ(s.w.store.get("Score1"), 3);
    EXPECT_EQ(s.prompt(), promptFor(lang, 3));

    s.w.clips.clear();
    // Button 2 is wrong because the unscripted random leaves the right answer on button 0. Three
    // of the four records are already out, so losing this one leaves 4 - 3 - 1 = 0.
    s.answer(2);
    EXPECT_EQ(s.w.soundPaths(), (Sounds{kStart, kRight, kRight, kRight, kWrong}));
    EXPECT_EQ(s.w.clips, (Clips{{"Quiz/Game/WrongMark", "false"}, {"Quiz/Game/Answer2", "ButRed"}}));
    EXPECT_EQ(q.qList.count(), 0) << "the lost question is out at once";
    s.w.scene->advance(0.39);
    EXPECT_FALSE(s.lose->shownSelf());
    s.w.scene->advance(0.01);
    EXPECT_TRUE(s.lose->shownSelf());
    EXPECT_EQ(s.score(), "3/124");

    // Moves both objects off the origin first; otherwise the zero positions expected after
    // ExitMenu() would prove nothing.
    q.kunai1->layout.anchoredPosition = {40, -12};
    q.kunai2->layout.anchoredPosition = {-8, 30};
    s.w.clips.clear();
    q.ExitMenu();
    EXPECT_EQ(q.kunai1->layout.anchoredPosition, (kq::Vec2{0, 0}));
    EXPECT_EQ(q.kunai2->layout.anchoredPosition, (kq::Vec2{0, 0}));
    EXPECT_EQ(q.MenuIm->material(), q.reverseDis);
    EXPECT_EQ(s.w.clips, (Clips{{"Quiz/Menu", "CanMenuAnimPlus"}}));
    EXPECT_TRUE(s.menuCatches());
    EXPECT_EQ(s.score(), "0/124");
    EXPECT_EQ(s.best(), "3");
    EXPECT_EQ(s.w.store.get("Score1"), 3);
}

INSTANTIATE_TEST_SUITE_P(Languages, PictureRun, ::testing::Values(0, 1),
                         [](const auto& p) { return p.param == 0 ? "English" : "Russian"; });

TEST(PictureQuiz, AnyOtherStoredLanguageDrawsNothingAndJudgesNothing) {
    // Code 2 is neither English nor Russian, so there is no current record to judge a press or a
    // hint against.
    PictureWorld s(3, 2);
    s.start();
    s.play();
    EXPECT_TRUE(s.w.random.asked.empty());
    EXPECT_EQ(s.prompt(), "");
    s.answer(0);
    s.quiz->Help();
    s.w.scene->advance(1.0);
    EXPECT_EQ(s.w.soundPaths(), (Sounds{kStart}));
    EXPECT_EQ(s.w.clips, (Clips{{"Quiz/Menu", "CanMenuAnim"}}));
    EXPECT_EQ(s.shownButtons(), (std::array<bool, 4>{true, true, true, true}));
    EXPECT_EQ(s.w.store.get("Mon1"), 0);
}

// The best score is written only when the run is strictly above the best as last read. To see a write that would
// not change the value, the test sets the stored key behind the quiz's back.
TEST(PictureQuiz, BestScoreIsWrittenOnlyAboveTheBestAsLastRead) {
    PictureWorld s(8);
    s.start();
    EXPECT_EQ(s.best(), "0");
    s.w.store.set("Score1", 2);
    s.play();
    EXPECT_EQ(s.best(), "0") << "entering play reads the best without showing it";
    // The -1 is a marker: a write at 1 or 2 would replace it, yet it lasts until the run reaches
    // 3, which is above the 2 read at play.
    s.w.store.set("Score1", -1);
    s.answerRight();
    s.answerRight();
    EXPECT_EQ(s.w.store.get("Score1"), -1) << "1 and 2 are not above the 2 read at play";
    EXPECT_EQ(s.best(), "0");
    s.answerRight();
    EXPECT_EQ(s.w.store.get("Score1"), 3);
    EXPECT_EQ(s.best(), "3");

    s.w.store.set("Score1", -1);
    // The run still stands at 3, which is not above the 3 just stored. Under the strict rule, the
    // write shows that a miss compares with the store as it is now, here -1. It happens before the
    // wait for the lose panel.
    s.answer(s.wrongButton());
    EXPECT_EQ(s.w.store.get("Score1"), 3) << "a lost run above the best is stored at once";
    EXPECT_FALSE(s.lose->shownSelf());

    s.w.store.set("Score1", -1);
    s.w.scene->quit();
    EXPECT_EQ(s.w.store.get("Score1"), 3) << "and again when the app quits";
}

TEST(PictureQuiz, ThreeRightAnswersAndACoinRewardAdd53) {
    PictureWorld s(5);
    s.w.store.set("Mon1", 7);
    s.start();
    s.play();
    for (int i = 0; i < 3; ++i) s.answerRight();
    // The reward is worth 50 coins: 7 stored + 3 for the right answers + 50 = 60.
    s.quiz->MoneyBuy();
    EXPECT_EQ(s.quiz->moneyyy, 60);
    EXPECT_EQ(s.quiz->montxt->text(), "60");
    EXPECT_EQ(s.winCoins->text(), "60");
    EXPECT_EQ(s.w.store.get("Mon1"), 60);
    EXPECT_EQ(s.score(), "3/124") << "coins are not points";
}

// The hint alone asks the language component; everything else asks the store.
TEST(PictureQuiz, HintFollowsTheLanguageComponentNotTheStore) {
    PictureWorld s(3, 1);
    s.start();
    s.play();
    s.w.store.set("Language", 0);
    // Only a Russian record has been drawn, so a hint that follows code 0 finds nothing to judge
    // the labels by and hides no button.
    s.lang.valuee = 0;
    s.quiz->Help();
    EXPECT_EQ(s.shownButtons(), (std::array<bool, 4>{true, true, true, true})) << "no English question drawn yet";
    s.lang.valuee = 1;
    s.quiz->Help();
    EXPECT_EQ(s.shownButtons(), (std::array<bool, 4>{true, false, false, true}));
    s.lang.valuee = 2;
    // Brings back the two buttons the last hint hid, so that a full row afterwards shows that code
    // 2 hides nothing.
    s.quiz->ButtosActive();
    s.quiz->Help();
    EXPECT_EQ(s.shownButtons(), (std::array<bool, 4>{true, true, true, true}));
}

// A language switched between a right answer and its next draw: the late draw starts the new language's pool.
TEST(PictureQuiz, ALanguageSwitchBeforeTheNextDrawStartsThatLanguagesPool) {
    PictureWorld s(3, 0);
    s.start();
    s.play();
    s.answer(0);
    s.w.store.set("Language", 1);
    s.w.scene->advance(0.5);
    EXPECT_EQ(s.prompt(), promptFor(1, 0));
    EXPECT_EQ(s.names(), answersFor(1, 0));
    // All three Russian records are in the pool: the English question just answered takes nothing
    // out of it.
    EXPECT_EQ(s.quiz->qList.count(), 3);
    s.answer(0);
    EXPECT_EQ(s.score(), "2/124") << "judged against the Russian record now on screen";
}

}  // namespace
