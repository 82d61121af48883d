#include <gtest/gtest.h>

#include "app/answer_keys.h"
#include "app/game_types.h"
#include "app/runtime.h"
#include "modes/victory_game.h"
#include "platform/button.h"
#include "quiz/kavren_game.h"
#include "support/fakes.h"

namespace {

struct Shipped {
    kq::MemoryStore store;
    kqtest::ScriptedRandom random;
    kqtest::RecordingLog log;
    kqtest::RecordingAudio audio;
    kq::KeyState keys;
    kqtest::RecordingApp app;
    kq::Registry registry;
    std::unique_ptr<kq::Scene> scene;
    Shipped() {
        kavren::app::registerGameTypes(registry);
        scene = kavren::app::loadScene(registry, {store, random, log, audio, keys, app}, KQ_BUNDLED_DATA);
        scene->begin();
    }
    kq::Object* at(const char* path) { return scene->find(path); }
};

// Keys follow the screen the player sees: nothing on the menu, the four answers of a quiz, the two buttons of
// whichever extra mode is on top.
TEST(AnswerKeys, FollowTheQuizOnScreen) {
    Shipped s;
    for (int i = 0; i < 4; ++i) EXPECT_EQ(kavren::app::answerForKey(*s.scene, i), nullptr);

    s.at("Canvas/MainMenu")->hide();
    s.at("Canvas/PictureQuiz")->show();
    auto* game = s.at("Canvas/PictureQuiz")->get<kavren::KavrenGame>();
    for (int i = 0; i < 4; ++i) EXPECT_EQ(kavren::app::answerForKey(*s.scene, i), &game->butts[static_cast<std::size_t>(i)]->object());
    EXPECT_EQ(kavren::app::answerForKey(*s.scene, 4), nullptr);

    s.at("Canvas/PictureQuiz")->hide();
    s.at("Canvas/ExtraModes")->show();
    kavren::VictoryGame* v = nullptr;
    s.scene->walk([&](kq::Object& o) {
        if (auto* c = o.get<kavren::VictoryGame>()) v = c;
    });
    ASSERT_NE(v, nullptr);
    v->CanClassic->show();
    v->CanMan->show();
    v->CanYes->hide();
    EXPECT_EQ(kavren::app::answerForKey(*s.scene, 1), v->WomBut);
    EXPECT_EQ(kavren::app::answerForKey(*s.scene, 2), nullptr);
    v->CanYes->show();
    EXPECT_EQ(kavren::app::answerForKey(*s.scene, 0), v->YesBut);
}

}  // namespace
