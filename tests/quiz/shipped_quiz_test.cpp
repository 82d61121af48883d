#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <ostream>
#include <string>
#include <vector>

#include "app/answer_keys.h"
#include "platform/image.h"
#include "platform/label.h"
#include "platform/panel_group.h"
#include "platform/sdl/input_translator.h"
#include "quiz/kavren_game.h"
#include "quiz/kavren_question.h"
#include "support/shipped_scene.h"

// The shipped scene played with a finger: proves the two quizzes' screens and the lose panel they share are wired.

namespace {

using kqtest::ShippedScene;

struct QuizRow {
    const char* name;
    const char* modeButton;  // on the main menu
    const char* screen;
    const char* bestKey;
    const char* other;  // the other quiz's screen
};

void PrintTo(const QuizRow& r, std::ostream* os) { *os << r.name; }

const QuizRow kPicture{"Picture", "Canvas/MainMenu/PictureMode", "Canvas/PictureQuiz", "Score1", "Canvas/TextQuiz"};
const QuizRow kText{"Text", "Canvas/MainMenu/TextMode", "Canvas/TextQuiz", "Score2", "Canvas/PictureQuiz"};

// One quiz of the shipped scene, entered from the main menu, in English.
struct ShippedQuiz {
    const QuizRow& row;
    ShippedScene s;

    explicit ShippedQuiz(const QuizRow& r, int storedBest = 0) : row(r) {
        if (storedBest != 0) s.w.store.preset(row.bestKey, storedBest);
        s.begin();
    }
    std::string path(const std::string& below) const { return std::string(row.screen) + "/" + below; }
    std::string answer(int i) const { return path("Game/Answers/Answer" + std::to_string(i)); }
    std::string label(int i) const { return s.text(answer(i) + "/Label"); }
    std::string score() const { return s.text(path("Game/TopBar/Score")); }
    std::string best() const { return s.text(path("Menu/BestValue")); }
    bool losing() const { return s.at("Canvas/LosePanel").shownSelf(); }

    void play() {
        s.press(row.modeButton);
        playFromMenu();
    }
    void playFromMenu() {
        s.press(path("Menu/PlayButton"));
        s.w.scene->advance(0.5);
    }
    std::string rightAnswer() const {
        if (row.screen == kPicture.screen) return s.component<kavren::KavrenGame>(row.screen).currentQ->answers[0];
        return s.component<kavren::KavrenQuestion>(row.screen).currentQEng->answersEng[0];
    }
    int rightButton() const {
        for (int i = 0; i < 4; ++i) {
            if (label(i) == rightAnswer()) return i;
        }
        return -1;
    }
    std::int32_t poolCount() const {
        if (row.screen == kPicture.screen) return s.component<kavren::KavrenGame>(row.screen).qList.count();
        return s.component<kavren::KavrenQuestion>(row.screen).qList.count();
    }
    std::size_t bankSize() const {
        if (row.screen == kPicture.screen) return s.component<kavren::KavrenGame>(row.screen).questions.size();
        return s.component<kavren::KavrenQuestion>(row.screen).questionsEngl.size();
    }
    // What follows a score: the number of questions in the English bank.
    std::string tail() const { return "/" + std::to_string(bankSize()); }
    // Taps the button that shows the right answer and waits for the next question.
    void answerRight() {
        const int i = rightButton();
        ASSERT_GE(i, 0) << "no button shows the right answer";
        s.press(answer(i));
        s.w.scene->advance(0.5);
    }
    void answerWrong() {
        s.press(answer(rightButton() == 0 ? 1 : 0));
        s.w.scene->advance(0.4);
    }
};

struct ButtonCase {
    const QuizRow* row;
    int button;
};

void PrintTo(const ButtonCase& c, std::ostream* os) { *os << c.row->name << c.button; }

class ShippedAnswerButton : public ::testing::TestWithParam<ButtonCase> {};

// Each answer button judges its own label: with the right name moved onto button i, tapping button i scores. A
// button wired to another index judges another label and loses.
TEST_P(ShippedAnswerButton, ScoresWithTheRightNameOnIt) {
    const ButtonCase& c = GetParam();
    ShippedQuiz q(*c.row);
    q.play();
    const int at = q.rightButton();
    ASSERT_GE(at, 0);
    auto& here = q.s.component<kq::Label>(q.answer(c.button) + "/Label");
    auto& there = q.s.component<kq::Label>(q.answer(at) + "/Label");
    const std::string moved = here.text();
    here.setText(there.text());
    there.setText(moved);

    q.s.press(q.answer(c.button));
    EXPECT_EQ(q.score(), "1" + q.tail());
    q.s.w.scene->advance(0.5);
    EXPECT_FALSE(q.losing());
}

INSTANTIATE_TEST_SUITE_P(BothQuizzes, ShippedAnswerButton,
                         ::testing::Values(ButtonCase{&kPicture, 0}, ButtonCase{&kPicture, 1},
                                           ButtonCase{&kPicture, 2}, ButtonCase{&kPicture, 3},
                                           ButtonCase{&kText, 0}, ButtonCase{&kText, 1}, ButtonCase{&kText, 2},
                                           ButtonCase{&kText, 3}),
                         [](const auto& p) { return std::string(p.param.row->name) + std::to_string(p.param.button); });

class ShippedLosePanel : public ::testing::TestWithParam<QuizRow> {};

// Best 3, a point, a miss, the lose panel's own Again button: a new run of the same quiz at 0 with a full pool,
// and its first point does not touch the stored 3.
TEST_P(ShippedLosePanel, AgainStartsANewRunOfTheQuizThatLostAndKeepsTheStoredBest) {
    ShippedQuiz q(GetParam(), 3);
    const std::string tail = q.tail();
    q.play();
    q.answerRight();
    EXPECT_EQ(q.score(), "1" + tail);
    q.answerWrong();
    ASSERT_TRUE(q.losing());

    q.s.press("Canvas/LosePanel/AgainButton");
    EXPECT_FALSE(q.losing());
    EXPECT_EQ(q.score(), "0" + tail);
    EXPECT_EQ(q.best(), "3");
    EXPECT_EQ(q.poolCount(), static_cast<std::int32_t>(q.bankSize())) << "every question is back";

    q.answerRight();
    EXPECT_EQ(q.score(), "1" + tail);
    EXPECT_EQ(q.s.w.store.get(GetParam().bestKey), 3);
    EXPECT_EQ(q.s.w.store.writesOf(GetParam().bestKey), std::vector<std::int32_t>{});
    EXPECT_EQ(q.best(), "3");
}

// The panel's back button returns the quiz that lost to its menu, and leaves the other quiz exactly as it was:
// no return clip, no reverse dissolve waiting for the next time it opens.
TEST_P(ShippedLosePanel, BackToTheMenuMovesOnlyTheQuizThatLost) {
    ShippedQuiz q(GetParam());
    const QuizRow& row = GetParam();
    auto* otherMenuImage = q.s.component<kq::Image>(std::string(row.other) + "/Menu/MenuIm").material();
    q.play();
    q.answerRight();
    q.answerWrong();
    ASSERT_TRUE(q.losing());
    q.s.w.clips.clear();

    q.s.press("Canvas/LosePanel/HomeButton");
    EXPECT_FALSE(q.losing());
    EXPECT_EQ(q.s.w.clipsOn(q.path("Menu")), std::vector<std::string>{"CanMenuAnimPlus"});
    EXPECT_TRUE(q.s.component<kq::PanelGroup>(q.path("Menu")).catchesInput);
    EXPECT_EQ(q.score(), "0" + q.tail());
    EXPECT_EQ(q.best(), "1");
    EXPECT_EQ(q.s.w.clipsOn(std::string(row.other) + "/Menu"), std::vector<std::string>{});
    EXPECT_EQ(q.s.component<kq::Image>(std::string(row.other) + "/Menu/MenuIm").material(), otherMenuImage);

    // And the next loss of this quiz still finds its way back.
    q.s.w.scene->advance(1.0);
    q.playFromMenu();
    q.answerWrong();
    ASSERT_TRUE(q.losing());
    q.s.w.clips.clear();
    q.s.press("Canvas/LosePanel/HomeButton");
    EXPECT_EQ(q.s.w.clipsOn(q.path("Menu")), std::vector<std::string>{"CanMenuAnimPlus"});
}

INSTANTIATE_TEST_SUITE_P(BothQuizzes, ShippedLosePanel, ::testing::Values(kPicture, kText),
                         [](const auto& p) { return std::string(p.param.name); });

class ShippedAnswerGate : public ::testing::TestWithParam<QuizRow> {};

// A question is judged once in the shipped game: after a press the four answers take no tap for half a second,
// so a double tap or a second button while the marks play neither scores, pays, loses nor removes again. A tap
// after they open again, on the next question, counts.
TEST_P(ShippedAnswerGate, ASecondTapWhileTheMarksPlayCountsForNothing) {
    struct Case {
        const char* name;
        bool firstRight;
        bool secondRight;
        int score;
        bool lost;
    };
    const Case cases[] = {
        {"right, then right again", true, true, 1, false},
        {"right, then wrong", true, false, 1, false},
        {"wrong, then right", false, true, 0, true},
    };
    const bool pays = GetParam().screen == kPicture.screen;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShippedQuiz q(GetParam());
        q.play();
        const int right = q.rightButton();
        ASSERT_GE(right, 0);
        const int wrong = right == 0 ? 1 : 0;
        const auto bank = static_cast<std::int32_t>(q.bankSize());

        q.s.press(q.answer(c.firstRight ? right : wrong));
        q.s.w.scene->advance(0.2);
        const std::string second = q.answer(c.secondRight ? right : wrong);
        EXPECT_EQ(q.s.tap(second), nullptr) << "the second tap reached a button";
        q.s.w.scene->advance(0.4);

        EXPECT_EQ(q.score(), std::to_string(c.score) + q.tail());
        EXPECT_EQ(q.losing(), c.lost);
        EXPECT_EQ(q.poolCount(), bank - 1) << "one removal, for the one question";
        EXPECT_EQ(q.s.w.store.get("Mon1"), pays && c.firstRight ? 1 : 0);
        if (!c.lost) {
            q.answerRight();
            EXPECT_EQ(q.score(), "2" + q.tail()) << "the next question takes a tap";
        }
    }
}

// Keys 1 to 4 press through the same routing as a finger, so the gate holds them back too.
TEST_P(ShippedAnswerGate, AnswerKeysWaitForTheGate) {
    ShippedQuiz q(GetParam());
    const std::string tail = q.tail();
    kq::sdl::InputTranslator keys(*q.s.w.scene, q.s.w.keys,
                                  [&q](int i) { return kavren::app::answerForKey(*q.s.w.scene, i); });
    const auto press = [&](int index) {
        SDL_Event e{};
        e.key.keysym.sym = SDLK_1 + index;
        e.type = SDL_KEYDOWN;
        keys.handle(e, kq::sdl::Letterbox{{1080, 1920}, 1080, 1920}, {1, 1});
        e.type = SDL_KEYUP;
        keys.handle(e, kq::sdl::Letterbox{{1080, 1920}, 1080, 1920}, {1, 1});
        q.s.w.scene->frame(kq::Scene::kFrameStep);
        keys.afterFrame();
    };
    q.play();
    const int right = q.rightButton();
    press(right);
    EXPECT_EQ(q.score(), "1" + tail);
    press(right);
    press(right == 0 ? 1 : 0);
    EXPECT_EQ(q.score(), "1" + tail);
    q.s.w.scene->advance(0.5);
    EXPECT_FALSE(q.losing());
    press(q.rightButton());
    EXPECT_EQ(q.score(), "2" + tail);
}

// The lose panel's Again starts the new run with the answers open, though the miss was under half a second ago;
// the miss's own wait, running out after the new run's first tap, does not open them early for a second.
TEST_P(ShippedAnswerGate, AgainOpensTheAnswersAtOnce) {
    ShippedQuiz q(GetParam());
    const std::string tail = q.tail();
    q.play();
    q.answerWrong();
    ASSERT_TRUE(q.losing());
    q.s.press("Canvas/LosePanel/AgainButton");
    const int right = q.rightButton();
    ASSERT_GE(right, 0);
    q.s.press(q.answer(right));
    EXPECT_EQ(q.score(), "1" + tail);
    q.s.w.scene->advance(0.15);  // past the miss's half second, inside the new tap's
    EXPECT_EQ(q.s.tap(q.answer(right)), nullptr);
    EXPECT_EQ(q.score(), "1" + tail);
}

INSTANTIATE_TEST_SUITE_P(BothQuizzes, ShippedAnswerGate, ::testing::Values(kPicture, kText),
                         [](const auto& p) { return std::string(p.param.name); });

// Random at its lower bound puts the right answer on the first button and a wrong one on the second.
TEST(ShippedPictureQuiz, ARightAnswerPaysACoinAndSounds) {
    ShippedQuiz q(kPicture);
    q.play();
    EXPECT_EQ(q.rightButton(), 0);
    q.s.press(q.answer(0));
    EXPECT_EQ(q.score(), "1" + q.tail());
    EXPECT_EQ(q.s.text("Canvas/PictureQuiz/Game/TopBar/Coins/Value"), "1");
    EXPECT_EQ(q.s.w.store.get("Mon1"), 1);
    q.s.w.scene->advance(0.5);
    q.answerWrong();
    EXPECT_TRUE(q.losing());
    EXPECT_EQ(q.s.w.store.get("Score1"), 1);
    EXPECT_EQ(q.s.w.soundPaths(),
              (std::vector<std::string>{"sounds/start.wav", "sounds/right.wav", "sounds/wrong.wav"}));
}

TEST(ShippedTextQuiz, ARightAnswerThenHome) {
    ShippedQuiz q(kText);
    q.play();
    q.s.press(q.answer(0));
    EXPECT_EQ(q.score(), "1" + q.tail());
    EXPECT_EQ(q.s.w.store.get("Score2"), 1);
    EXPECT_EQ(q.s.w.store.get("Mon1"), 0) << "the text quiz pays no coins";

    q.s.w.scene->advance(0.5);
    q.s.press("Canvas/TextQuiz/Game/TopBar/BackButton");
    EXPECT_TRUE(q.s.component<kq::PanelGroup>("Canvas/TextQuiz/Menu").catchesInput);
    q.s.press("Canvas/TextQuiz/Menu/HomeButton");
    EXPECT_TRUE(q.s.at("Canvas/MainMenu").shownSelf());
    EXPECT_FALSE(q.s.at("Canvas/TextQuiz").shownSelf());
}

}  // namespace
