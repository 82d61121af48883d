#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "quiz/quiz_world.h"

// The draw and pool rules, the late-removal guard, the hint, and Continue against Again: the same rules in both
// quizzes, so each case runs on the picture quiz and on the text quiz.

namespace {

using namespace quiztest;
using Ranges = std::vector<std::pair<std::int32_t, std::int32_t>>;

template <class Quiz>
class BothQuizzes : public ::testing::Test {};

TYPED_TEST_SUITE(BothQuizzes, Quizzes, QuizNames);

TYPED_TEST(BothQuizzes, RandomAtItsLowerBoundDrawsTheFirstRecordWithAnswersInRecordOrder) {
    QuizWorld<TypeParam> s(3);
    s.start();  // the start step draws behind the menu
    EXPECT_EQ(s.prompt(), promptFor(0, 0));
    EXPECT_EQ(s.names(), answersFor(0, 0));
    EXPECT_EQ(s.rightButton(), 0);
    // Five numbers per draw: the pool index, then one pick for each answer from those left.
    EXPECT_EQ(s.w.random.asked, (Ranges{{0, 3}, {0, 4}, {0, 3}, {0, 2}, {0, 1}}));
}

TYPED_TEST(BothQuizzes, ADrawTakesTheEntryAtTheRandomIndexAndDealsTheAnswersByThePicks) {
    QuizWorld<TypeParam> s(3, 1);
    s.w.random.script = {2, 3, 0, 1, 0};
    s.start();
    const auto a = answersFor(1, 2);
    EXPECT_EQ(s.prompt(), promptFor(1, 2));
    EXPECT_EQ(s.names(), (std::array<std::string, 4>{a[3], a[0], a[2], a[1]}));
    EXPECT_EQ(s.quiz->randQ, 2);
    s.answer(1);
    EXPECT_EQ(s.score(), "1/3") << "the right answer landed on button 1";
}

enum class Event { Wrong, Again, Continue, ContinueReward, Skip, Hint, Back };

// What each event does to the pool, after a run has answered one of four records right (three left).
TYPED_TEST(BothQuizzes, PoolEvents) {
    struct Case {
        const char* name;
        Event event;
        std::vector<int> draws;  // pool sizes of the draws the event made
        int left;                // entries in the pool afterwards
    };
    const Case cases[] = {
        {"wrong answer: out at once, no draw", Event::Wrong, {}, 2},
        {"Again after losing: the whole array", Event::Again, {4}, 4},
        {"Continue after losing: the whole array", Event::Continue, {4}, 4},
        {"continue reward started directly", Event::ContinueReward, {4}, 4},
        {"skip: the whole array, the skipped one too", Event::Skip, {4}, 4},
        {"hint: no change", Event::Hint, {}, 3},
        {"back to the menu: no change", Event::Back, {}, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QuizWorld<TypeParam> s(4);
        s.start();
        s.play();
        s.answerRight();
        ASSERT_EQ(s.poolSizesDrawn(), (std::vector<int>{4, 4, 3})) << "start, play, then the next question";
        ASSERT_EQ(s.quiz->qList.count(), 3);
        s.w.random.asked.clear();
        auto& q = *s.quiz;
        const bool loses = c.event == Event::Again || c.event == Event::Continue || c.event == Event::ContinueReward;
        if (loses) {
            s.answer(s.wrongButton());
            s.w.scene->advance(0.4);
        }
        switch (c.event) {
            case Event::Wrong: s.answer(s.wrongButton()); break;
            case Event::Again: q.Again(); break;
            case Event::Continue: q.Continue(); break;
            case Event::ContinueReward: q.startContinueAds(); break;
            case Event::Skip: q.SKippp(); break;
            case Event::Hint: q.Help(); break;
            case Event::Back: q.ExitMenu(); break;
        }
        s.w.scene->advance(1.0);
        EXPECT_EQ(s.poolSizesDrawn(), c.draws);
        EXPECT_EQ(q.qList.count(), c.left);
    }
}

// A removal that comes late must take out only the question it was started for, never what slid into its place.
TYPED_TEST(BothQuizzes, ALateRemovalTakesOutNothingElse) {
    {
        SCOPED_TRACE("two quick right presses on one question");
        QuizWorld<TypeParam> s(3);
        s.start();
        s.play();
        s.answer(0);
        s.w.scene->advance(0.1);
        s.answer(0);  // same question, still on screen
        s.w.scene->advance(0.5);
        // The first wait took record 0 out and drew from two; the second found record 0 gone and drew from two.
        EXPECT_EQ(s.poolSizesDrawn(), (std::vector<int>{3, 3, 2, 2}));
        EXPECT_EQ(s.quiz->qList.count(), 2);
        EXPECT_EQ(s.score(), "2/3") << "the quiz does not block presses";
    }
    {
        SCOPED_TRACE("a right press, then a wrong press on the same question");
        QuizWorld<TypeParam> s(3);
        s.start();
        s.play();
        s.answer(0);
        s.w.scene->advance(0.1);
        s.answer(1);
        EXPECT_EQ(s.quiz->qList.count(), 2) << "the wrong press took record 0 out at once";
        s.w.scene->advance(0.5);
        EXPECT_EQ(s.poolSizesDrawn(), (std::vector<int>{3, 3, 2}));
        EXPECT_EQ(s.quiz->qList.count(), 2);
        EXPECT_TRUE(s.lose->shownSelf());
    }
}

TYPED_TEST(BothQuizzes, AnEmptyPoolShowsTheWinPanelAndKeepsTheLastQuestionOnScreen) {
    QuizWorld<TypeParam> s(1);
    s.start();
    s.play();
    const auto names = s.names();
    s.answerRight();
    EXPECT_TRUE(s.win->shownSelf());
    EXPECT_EQ(s.w.log.lines, (std::vector<std::string>{"You Win"}));
    EXPECT_EQ(s.prompt(), promptFor(0, 0));
    EXPECT_EQ(s.names(), names);

    // The question behind the panel can still be answered; its entry is gone and nothing else is removed.
    s.answerRight();
    EXPECT_EQ(s.score(), "2/1");
    EXPECT_EQ(s.w.log.lines, (std::vector<std::string>{"You Win", "You Win"}));
    s.answer(1);
    EXPECT_EQ(s.quiz->qList.count(), 0);
    s.w.scene->advance(0.4);
    EXPECT_TRUE(s.lose->shownSelf());
    s.quiz->Continue();
    EXPECT_EQ(s.quiz->qList.count(), 1) << "Continue brings the record back";
    EXPECT_EQ(s.poolSizesDrawn(), (std::vector<int>{1, 1, 1}));
}

TYPED_TEST(BothQuizzes, AnEmptyBankWinsAtOnceAndIgnoresPresses) {
    QuizWorld<TypeParam> s(0);
    s.start();
    EXPECT_TRUE(s.win->shownSelf());
    EXPECT_EQ(s.w.log.lines, (std::vector<std::string>{"You Win"}));
    s.play();
    s.answer(0);
    s.w.scene->advance(1.0);
    EXPECT_TRUE(s.w.audio.played.size() == 1u && s.w.audio.played[0].path == kStart) << "only the start sound";
    EXPECT_FALSE(s.lose->shownSelf());
    EXPECT_EQ(s.score(), "scene");
}

TYPED_TEST(BothQuizzes, HintHidesTheFirstTwoWrongButtonsInButtonOrder) {
    struct Case {
        const char* name;
        std::deque<std::int32_t> picks;  // pool index, then the four answer picks
        std::array<bool, 4> shown;
    };
    const Case cases[] = {
        {"right answer on button 0", {0, 0, 0, 0, 0}, {true, false, false, true}},
        {"right answer on button 1", {0, 1, 0, 0, 0}, {false, true, false, true}},
        {"right answer on button 2", {0, 1, 1, 0, 0}, {false, false, true, true}},
        {"right answer on button 3", {0, 1, 1, 1, 0}, {false, false, true, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QuizWorld<TypeParam> s(3);
        s.start();
        s.w.random.script = c.picks;
        s.play();
        s.quiz->Help();
        EXPECT_EQ(s.shownButtons(), c.shown);
        s.quiz->Help();
        EXPECT_EQ(s.shownButtons(), c.shown) << "a second hint changes nothing";
        EXPECT_EQ(s.quiz->qList.count(), 3);
    }
    {
        SCOPED_TRACE("a record with one wrong answer: only that one goes");
        QuizWorld<TypeParam> s(1);
        s.setEnglishAnswers(0, {"Ardan Vey", "Ardan Vey", "Selis Morrow", "Ardan Vey"});
        s.start();
        s.play();
        s.quiz->Help();
        EXPECT_EQ(s.shownButtons(), (std::array<bool, 4>{true, true, false, true}));
    }
}

// Losing at 10 after a hint: Continue goes on with the score and all four buttons; Again starts at 0 and leaves
// the hinted buttons hidden. Both refill the pool and keep the best score stored and shown.
TYPED_TEST(BothQuizzes, ContinueKeepsTheRunAgainStartsANewOne) {
    const std::string tail = "/12";
    for (const Event way : {Event::Continue, Event::ContinueReward, Event::Again}) {
        SCOPED_TRACE(way == Event::Again ? "Again" : way == Event::Continue ? "Continue" : "continue reward");
        QuizWorld<TypeParam> s(12);
        s.w.store.set(TypeParam::bestKey, 3);
        s.start();
        s.play();
        for (int i = 0; i < 10; ++i) s.answerRight();
        s.quiz->Help();  // right answer on button 0: 1 and 2 go
        s.answer(3);
        s.w.scene->advance(0.4);
        ASSERT_TRUE(s.lose->shownSelf());
        s.w.random.asked.clear();

        if (way == Event::Again) {
            s.quiz->Again();
        } else if (way == Event::Continue) {
            s.quiz->Continue();
        } else {
            s.quiz->startContinueAds();
        }
        EXPECT_FALSE(s.lose->shownSelf());
        EXPECT_EQ(s.w.store.get(TypeParam::bestKey), 10);
        EXPECT_EQ(s.best(), "10");
        EXPECT_EQ(s.poolSizesDrawn(), (std::vector<int>{12}));
        if (way == Event::Again) {
            EXPECT_EQ(s.score(), "0" + tail);
            EXPECT_EQ(s.shownButtons(), (std::array<bool, 4>{true, false, false, true}));
        } else {
            EXPECT_EQ(s.score(), "10" + tail);
            EXPECT_EQ(s.shownButtons(), (std::array<bool, 4>{true, true, true, true}));
            s.answerRight();
            EXPECT_EQ(s.score(), "11" + tail) << "the run goes on";
        }
    }
}

TYPED_TEST(BothQuizzes, SkipDrawsFromTheWholeArrayAndShowsEveryButton) {
    QuizWorld<TypeParam> s(4);
    s.start();
    s.play();
    s.answerRight();
    s.answerRight();
    s.quiz->Help();
    s.w.random.asked.clear();
    s.w.random.script = {2};  // record 2, the one on screen, sits at index 2 of the whole array again
    s.quiz->SKippp();
    EXPECT_EQ(s.poolSizesDrawn(), (std::vector<int>{4}));
    EXPECT_EQ(s.prompt(), promptFor(0, 2)) << "the skipped question can come straight back";
    EXPECT_EQ(s.shownButtons(), (std::array<bool, 4>{true, true, true, true}));
    EXPECT_EQ(s.score(), "2/4");
}

}  // namespace
