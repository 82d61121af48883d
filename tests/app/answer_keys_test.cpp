#include <gtest/gtest.h>

#include "app/answer_keys.h"
#include "modes/victory_game.h"
#include "platform/button.h"
#include "quiz/kavren_game.h"
#include "support/shipped_scene.h"

namespace {

// Keys follow the screen the player sees: nothing on the menu, the four answers of a quiz, the two buttons of
// whichever extra mode is on top.
TEST(AnswerKeys, FollowTheQuizOnScreen) {
    kqtest::ShippedScene s("scenes/main.yaml");
    s.w.scene->begin();
    auto& scene = *s.w.scene;
    for (int i = 0; i < 4; ++i) EXPECT_EQ(kavren::app::answerForKey(scene, i), nullptr);

    s.at("Canvas/MainMenu").hide();
    s.at("Canvas/PictureQuiz").show();
    auto* game = s.at("Canvas/PictureQuiz").get<kavren::KavrenGame>();
    for (int i = 0; i < 4; ++i) EXPECT_EQ(kavren::app::answerForKey(scene, i), &game->butts[static_cast<std::size_t>(i)]->object());
    EXPECT_EQ(kavren::app::answerForKey(scene, 4), nullptr);

    s.at("Canvas/PictureQuiz").hide();
    s.at("Canvas/ExtraModes").show();
    kavren::VictoryGame* v = nullptr;
    scene.walk([&](kq::Object& o) {
        if (auto* c = o.get<kavren::VictoryGame>()) v = c;
    });
    ASSERT_NE(v, nullptr);
    v->CanClassic->show();
    v->CanMan->show();
    v->CanYes->hide();
    EXPECT_EQ(kavren::app::answerForKey(scene, 1), v->WomBut);
    EXPECT_EQ(kavren::app::answerForKey(scene, 2), nullptr);
    v->CanYes->show();
    EXPECT_EQ(kavren::app::answerForKey(scene, 0), v->YesBut);
}

}  // namespace
