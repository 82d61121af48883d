/*
 * Loses on purpose in each kind of quiz and checks what the lose panel then teaches: the missed
 * question or portrait, the right answer, and the score beside the best. Losing puts the language
 * and the bests in the store before the scene begins, and its button() finds an answer by its
 * label, since answers can stand on any button. The tests copy what they expect from the current
 * question before the wrong press, mostly, then wait for the panel and compare its texts. Scores
 * and bests are chosen so that a mix-up between runs shows.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "content/keys.h"
#include "modes/victory_game.h"
#include "platform/image.h"
#include "quiz/kavren_game.h"
#include "quiz/kavren_question.h"
#include "support/shipped_scene.h"

namespace {

using kqtest::ShippedScene;

// The lose panels of the shipped game, reached by a finger, as a player loses.
struct Losing : ShippedScene {
    // One best is written under all four score keys, so a test can lose in any of these modes and
    // expect the same stored number.
    explicit Losing(int language, int best = 0) {
        w.store.set(kavren::keys::Language, language);
        w.store.set(kavren::keys::Score1, best);
        w.store.set(kavren::keys::Score2, best);
        w.store.set(kavren::keys::ScoreTest, best);
        w.store.set(kavren::keys::ScoreArc, best);
        begin();
    }
    // The answer button whose label shows (or does not show) `right`.
    std::string button(const std::string& quiz, const std::array<kq::Label*, 4>& labels, const std::string& right,
                       bool showingRight) const {
        // Button i must carry label i. With labels B, A, C, D and `right` A, showingRight true
        // gives Answer1, and false gives Answer0, the first label that differs.
        for (std::size_t i = 0; i < 4; ++i) {
            if ((labels[i]->text() == right) == showingRight) return quiz + "/Game/Answers/Answer" + std::to_string(i);
        }
        // Marks the test as failed but does not stop it; the quiz path is returned only because a
        // string is needed.
        ADD_FAILURE() << "no such answer button";
        return quiz;
    }
    // Tests compare this by address, so the panel has to show the very sprite the question holds.
    const kq::Sprite* portrait() const { return component<kq::Image>("Canvas/LosePanel/Lesson/Portrait").sprite(); }
};

TEST(LoseTeach, ThePictureQuizShowsTheMissedPortraitWithItsNameAndTheScoreBesideTheBest) {
    // Each language gets a scene of its own, so no score or question carries over from the first
    // pass.
    for (int language : {0, 1}) {
        SCOPED_TRACE(language);
        Losing s(language, 5);
        auto& quiz = s.component<kavren::KavrenGame>("Canvas/PictureQuiz");
        s.press("Canvas/MainMenu/PictureMode");
        s.press("Canvas/PictureQuiz/Menu/PlayButton");
        s.w.scene->advance(1.0);
        // Reads the current question at each call, so after the first right answer the same lambda
        // gives the answer to the next question. The two languages keep their current question in
        // separate members.
        auto right = [&] { return language == 0 ? quiz.currentQ->answers[0] : quiz.currentQRus->answersRus[0]; };
        s.press(s.button("Canvas/PictureQuiz", quiz.PersNames, right(), true));
        // A full second is longer than the half second for which the answers take no tap after a
        // press, so the next press counts.
        s.w.scene->advance(1.0);
        // Text and portrait are taken before the miss, so the expected values do not depend on
        // what the quiz holds afterwards.
        const std::string missed = right();
        const kq::Sprite* missedPicture = language == 0 ? quiz.currentQ->persImage : quiz.currentQRus->persImageRus;
        s.press(s.button("Canvas/PictureQuiz", quiz.PersNames, missed, false));
        s.w.scene->advance(1.0);
        ASSERT_TRUE(s.at("Canvas/LosePanel").shownSelf());

        EXPECT_EQ(s.text("Canvas/LosePanel/Lesson/Answer"),
                  (language == 0 ? "Right answer:\n" : "Правильный ответ:\n") + missed);
        EXPECT_TRUE(s.at("Canvas/LosePanel/Lesson/Portrait").shownSelf());
        EXPECT_EQ(s.portrait(), missedPicture);
        EXPECT_EQ(s.text("Canvas/LosePanel/Lesson/Question"), "");
        // One right answer against a stored 5 keeps the two numbers apart: swapping them, or
        // raising the best to match the run, would fail.
        EXPECT_EQ(s.text("Canvas/LosePanel/ScoreLine"),
                  language == 0 ? "Score 1   ·   Best 5" : "Счёт 1   ·   Рекорд 5");
    }
}

TEST(LoseTeach, TheTextQuizShowsTheMissedQuestionAndARunThatBeatTheBestIsTheBest) {
    // With a stored best of 0, the two right answers below must raise it, and the panel has to
    // show the raised value, 2, on the same loss.
    Losing s(1, 0);
    auto& quiz = s.component<kavren::KavrenQuestion>("Canvas/TextQuiz");
    s.press("Canvas/MainMenu/TextMode");
    s.press("Canvas/TextQuiz/Menu/PlayButton");
    s.w.scene->advance(1.0);
    for (int i = 0; i < 2; ++i) {
        s.press(s.button("Canvas/TextQuiz", quiz.PersNames, quiz.currentQ->answers[0], true));
        s.w.scene->advance(1.0);
    }
    const std::string question = quiz.currentQ->questionnns;
    const std::string answer = quiz.currentQ->answers[0];
    s.press(s.button("Canvas/TextQuiz", quiz.PersNames, answer, false));
    s.w.scene->advance(1.0);
    ASSERT_TRUE(s.at("Canvas/LosePanel").shownSelf());
    EXPECT_EQ(s.text("Canvas/LosePanel/Lesson/Question"), question);
    EXPECT_EQ(s.text("Canvas/LosePanel/Lesson/Answer"), "Правильный ответ:\n" + answer);
    EXPECT_FALSE(s.at("Canvas/LosePanel/Lesson/Portrait").shownSelf()) << "no portrait left from another quiz";
    EXPECT_EQ(s.text("Canvas/LosePanel/ScoreLine"), "Счёт 2   ·   Рекорд 2");

    // Again: the next loss teaches the next missed question, not the old one
    s.press("Canvas/LosePanel/AgainButton");
    s.w.scene->advance(1.0);
    // Read only after Again and the wait, when the new run has its own question. This run then
    // misses at once: the score drops to 0 while the best stays at 2.
    const std::string next = quiz.currentQ->questionnns;
    s.press(s.button("Canvas/TextQuiz", quiz.PersNames, quiz.currentQ->answers[0], false));
    s.w.scene->advance(1.0);
    EXPECT_EQ(s.text("Canvas/LosePanel/Lesson/Question"), next);
    EXPECT_EQ(s.text("Canvas/LosePanel/ScoreLine"), "Счёт 0   ·   Рекорд 2");
}

// The extra modes' own lose panel: the missed test question, statement or question with its right reply, and the
// arcade's score beside the arcade's best.
TEST(LoseTeach, TheExtraModesShowTheMissedQuestionOfTheModeInPlay) {
    Losing s(0, 4);
    auto& game = s.component<kavren::VictoryGame>("Canvas/ExtraModes");
    const std::string modes = "Canvas/ExtraModes/";
    // The extra modes are shown by hand, without going through the main menu, which is hidden so
    // that the two do not lie over each other.
    s.at("Canvas/MainMenu").hide();
    s.at("Canvas/ExtraModes").show();
    s.press(modes + "CanMenu/ArcadeButton");
    s.w.scene->advance(0.4);
    for (std::size_t i = 0; i < 4; ++i) {
        // Label i and button i belong together, so the button is found by its text and pressed
        // through its own path.
        if (game.QuestionAnswer[i]->text() == game.currentQ->answersTest[0]) s.press(game.butts[i]->object().path());
    }
    s.w.scene->advance(0.5);
    ASSERT_TRUE(s.at(modes + "CanMan").shownSelf());
    // True when "Man" is the right reply. The press below takes the opposite button in order to
    // lose, while the panel must still name the right one.
    const bool man = game.currentQMan->answersMan[0];
    const std::string question = game.currentQMan->questionnnMan;
    s.press((man ? game.WomBut : game.ManBut)->path());
    s.w.scene->advance(0.6);
    ASSERT_TRUE(s.at(modes + "CanLose").shownSelf());
    EXPECT_EQ(s.text(modes + "CanLose/Card/Lesson/Question"), question);
    EXPECT_EQ(s.text(modes + "CanLose/Card/Lesson/Answer"), std::string("Right answer:\n") + (man ? "Man" : "Woman"));
    // The 1 comes from the test question answered on the way here; the miss itself adds nothing.
    EXPECT_EQ(s.text(modes + "CanLose/Card/ScoreLine"), "Score 1   ·   Best 4") << "the arcade's own score and best";

    // a plain test-mode miss teaches the test question and its best
    s.press(modes + "CanLose/Card/AgainButton");
    // Again leads into a new arcade run, so the way to the test mode goes through the arcade's
    // Back button and then the menu.
    s.press(modes + "CanArcade/Back");
    s.w.scene->advance(0.6);
    s.press(modes + "CanMenu/TestButton");
    s.w.scene->advance(0.4);
    const std::string test = game.currentQ->questionnnTest;
    const std::string right = game.currentQ->answersTest[0];
    for (std::size_t i = 0; i < 4; ++i) {
        if (game.QuestionAnswer[i]->text() != right) {
            s.press(game.butts[i]->object().path());
            // One wrong press is enough; without the break, the loop would go on to press the
            // other wrong buttons too.
            break;
        }
    }
    s.w.scene->advance(0.6);
    ASSERT_TRUE(s.at(modes + "CanLose").shownSelf());
    EXPECT_EQ(s.text(modes + "CanLose/Card/Lesson/Question"), test);
    EXPECT_EQ(s.text(modes + "CanLose/Card/Lesson/Answer"), "Right answer:\n" + right);
    // The score must be 0: the arcade's point does not carry over into the test mode.
    EXPECT_EQ(s.text(modes + "CanLose/Card/ScoreLine"), "Score 0   ·   Best 4");
}

// The frame a lose panel comes up on already teaches this miss: never a blank lesson, nor the one before.
TEST(LoseTeach, TheFrameThePanelComesUpOnTeachesThisMiss) {
    Losing s(0);
    auto& quiz = s.component<kavren::KavrenGame>("Canvas/PictureQuiz");
    auto upOnThisFrame = [&s](const std::string& panel) {
        // Goes one frame at a time and stops on the first one with the panel up, for at most 60
        // frames. A longer advance would run past that frame and hide a lesson filled in a frame
        // too late. The checks that follow must run before any further frame.
        for (int i = 0; i < 60 && !s.at(panel).shownSelf(); ++i) s.w.scene->frame(kq::Scene::kFrameStep);
        return s.at(panel).shownSelf();
    };
    s.press("Canvas/MainMenu/PictureMode");
    s.press("Canvas/PictureQuiz/Menu/PlayButton");
    s.w.scene->advance(1.0);
    // The first pass misses at once; the second gives one right answer first, so it has a
    // different score and leftover lesson text to replace. The store starts at 0, so the best
    // equals the run each time: 0 and 0, then 1 and 1.
    for (const int rightFirst : {0, 1}) {
        SCOPED_TRACE(rightFirst ? "the second miss, of another portrait" : "the first miss");
        for (int i = 0; i < rightFirst; ++i) {
            s.press(s.button("Canvas/PictureQuiz", quiz.PersNames, quiz.currentQ->answers[0], true));
            s.w.scene->advance(1.0);
        }
        const std::string missed = quiz.currentQ->answers[0];
        s.press(s.button("Canvas/PictureQuiz", quiz.PersNames, missed, false));
        ASSERT_TRUE(upOnThisFrame("Canvas/LosePanel"));
        EXPECT_EQ(s.text("Canvas/LosePanel/Lesson/Answer"), "Right answer:\n" + missed);
        EXPECT_EQ(s.text("Canvas/LosePanel/ScoreLine"), "Score " + std::to_string(rightFirst) + "   ·   Best " +
                                                            std::to_string(rightFirst));
        // Starts the run for the next pass. After the last pass it leaves the quiz in play, which
        // is why the Back button of its top bar is pressed below.
        s.press("Canvas/LosePanel/AgainButton");
        s.w.scene->advance(1.0);
    }

    auto& game = s.component<kavren::VictoryGame>("Canvas/ExtraModes");
    s.press("Canvas/PictureQuiz/Game/TopBar/BackButton");
    s.w.scene->advance(1.0);
    s.at("Canvas/MainMenu").hide();
    // Back leaves the picture quiz on its own menu, still shown, so it has to be hidden by hand
    // before the extra modes come up.
    s.at("Canvas/PictureQuiz").hide();
    s.at("Canvas/ExtraModes").show();
    s.press("Canvas/ExtraModes/CanMenu/TestButton");
    s.w.scene->advance(0.4);
    const std::string right = game.currentQ->answersTest[0];
    for (std::size_t i = 0; i < 4; ++i) {
        if (game.QuestionAnswer[i]->text() != right) {
            s.press(game.butts[i]->object().path());
            break;
        }
    }
    ASSERT_TRUE(upOnThisFrame("Canvas/ExtraModes/CanLose"));
    EXPECT_EQ(s.text("Canvas/ExtraModes/CanLose/Card/Lesson/Answer"), "Right answer:\n" + right);
}

// A yes/no miss names the reply in the interface language.
TEST(LoseTeach, AYesNoMissNamesTheRightReplyInTheInterfaceLanguage) {
    Losing s(1);
    auto& game = s.component<kavren::VictoryGame>("Canvas/ExtraModes");
    const std::string modes = "Canvas/ExtraModes/";
    s.at("Canvas/MainMenu").hide();
    s.at("Canvas/ExtraModes").show();
    s.press(modes + "CanMenu/YesNoButton");
    s.w.scene->advance(0.4);
    // Read before the press, as it decides both which button loses and which word the panel must
    // show: if yes is right, "No" is pressed and "Да" is expected.
    const bool yes = game.currentQYes->answersYes[0];
    s.press((yes ? game.NoBut : game.YesBut)->path());
    s.w.scene->advance(0.6);
    ASSERT_TRUE(s.at(modes + "CanLose").shownSelf());
    // The question is read after the loss here, so this check relies on the missed question still
    // being the current one while the panel is up.
    EXPECT_EQ(s.text(modes + "CanLose/Card/Lesson/Question"), game.currentQYes->questionnnYes);
    EXPECT_EQ(s.text(modes + "CanLose/Card/Lesson/Answer"), std::string("Правильный ответ:\n") + (yes ? "Да" : "Нет"));
}

}  // namespace
