/*
 * Plays the text quiz in a hand-built scene to check which language it draws from, how score,
 * best, sounds and clips follow each press, and what the hint hides. A test fills the store first,
 * then calls start() to begin the scene and play() to open a question, and moves time on by hand.
 * Undirected random numbers draw the first record left in the pool with its answers in order, so
 * button 0 holds the right one.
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

using TextWorld = QuizWorld<KavrenQuestion>;

// Here the unsuffixed names are the Russian ones: language 0 draws questionsEngl into currentQEng, language 1
// draws questions into currentQ, any other code draws and judges nothing.
TEST(TextQuiz, TheStoredLanguageChoosesTheArrayAndTheRecordJudged) {
    for (int lang : {0, 1, 2}) {
        SCOPED_TRACE("language " + std::to_string(lang));
        TextWorld s(3, lang);
        s.start();
        s.play();
        auto& q = *s.quiz;
        if (lang == 2) {
            EXPECT_EQ(s.prompt(), "scene");
            EXPECT_EQ(q.currentQ, nullptr);
            EXPECT_EQ(q.currentQEng, nullptr);
            // With no record drawn the press gets neither the right nor the wrong sound, so the
            // start sound stays the only one.
            s.answer(0);
            EXPECT_EQ(s.w.soundPaths(), (Sounds{kStart}));
            continue;
        }
        EXPECT_EQ(s.prompt(), promptFor(lang, 0));
        EXPECT_EQ(s.names(), answersFor(lang, 0));
        // Compares addresses: the current question must point into the array itself, and the other
        // language's pointer must stay null.
        EXPECT_EQ(q.currentQEng, lang == 0 ? &q.questionsEngl[0] : nullptr);
        EXPECT_EQ(q.currentQ, lang == 1 ? &q.questions[0] : nullptr);
        s.answer(0);
        EXPECT_EQ(s.score(), "1/105");
        s.w.scene->advance(0.5);
        // Record 0 has left the pool, so the lowest draw now gives record 1.
        EXPECT_EQ(s.prompt(), promptFor(lang, 1)) << "the next question comes from the same language";
    }
}

// What sets it apart from the picture quiz: "/105", "Score2", no coins, nothing shown before the first change.
TEST(TextQuiz, RunsOnItsOwnScoreTextAndBestAndKeepsNoCoins) {
    TextWorld s(4);
    // Set before start(), because the best label is filled as the scene begins.
    s.w.store.set("Score2", 1);
    s.w.store.set("Mon1", 7);
    s.start();
    EXPECT_EQ(s.score(), "scene");
    EXPECT_EQ(s.best(), "1");
    s.quiz->PlayGame();
    EXPECT_EQ(s.quiz->MenuIm->material(), s.quiz->diss);
    EXPECT_FALSE(s.menuCatches());
    // 0.44 and then 0.01 pin the start sound to 0.45 seconds, the wait play() uses.
    s.w.scene->advance(0.44);
    EXPECT_TRUE(s.w.audio.played.empty());
    s.w.scene->advance(0.01);
    EXPECT_EQ(s.w.soundPaths(), (Sounds{kStart}));
    EXPECT_EQ(s.score(), "scene");

    // Drops the clips of the opening, so the exact list below holds just the two right presses.
    s.w.clips.clear();
    s.answer(0);
    s.w.scene->advance(0.49);
    EXPECT_EQ(s.prompt(), promptFor(0, 0)) << "the question stays for half a second";
    s.w.scene->advance(0.01);
    EXPECT_EQ(s.prompt(), promptFor(0, 1));
    s.answerRight();
    EXPECT_EQ(s.w.clips, (Clips{{"Quiz/Game/Answer0", "ButGren"},
                                {"Quiz/Game/RightMark", "checkTr"},
                                {"Quiz/Game/Answer0", "ButGren"},
                                {"Quiz/Game/RightMark", "checkTr"}}));
    EXPECT_EQ(s.score(), "2/105");
    // The first point only equals the stored 1; the second passes it and becomes the new best.
    EXPECT_EQ(s.best(), "2");
    EXPECT_EQ(s.w.store.get("Score2"), 2);
    EXPECT_FALSE(s.w.store.has("Score1"));
    EXPECT_EQ(s.w.store.get("Mon1"), 7) << "a right answer here adds no coin";

    s.w.clips.clear();
    s.answer(3);
    EXPECT_EQ(s.w.soundPaths(), (Sounds{kStart, kRight, kRight, kWrong}));
    EXPECT_EQ(s.w.clips, (Clips{{"Quiz/Game/WrongMark", "false"}, {"Quiz/Game/Answer3", "ButRed"}}));
    s.w.scene->advance(0.39);
    EXPECT_FALSE(s.lose->shownSelf());
    s.w.scene->advance(0.01);
    EXPECT_TRUE(s.lose->shownSelf());

    s.quiz->ExitMenu();
    EXPECT_EQ(s.score(), "0/105");
    EXPECT_EQ(s.quiz->MenuIm->material(), s.quiz->reverseDis);
    EXPECT_TRUE(s.menuCatches());
}

// The text quiz's hint asks the stored language (it holds a language component but never reads it).
TEST(TextQuiz, HintFollowsTheStore) {
    // The store says 1 and the component 0, so the hint's result shows which one it read.
    TextWorld s(3, 1);
    kavren::LanguageSystem english;
    english.valuee = 0;
    s.quiz->langg = &english;
    s.start();
    s.play();
    s.quiz->Help();
    EXPECT_EQ(s.shownButtons(), (std::array<bool, 4>{true, false, false, true}));
    // Brings buttons 1 and 2 back, or they would still be hidden at the next check.
    s.quiz->ButtosActive();
    s.w.store.set("Language", 0);
    s.quiz->Help();
    EXPECT_EQ(s.shownButtons(), (std::array<bool, 4>{true, true, true, true})) << "no English question drawn yet";
}

}  // namespace
