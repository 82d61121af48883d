#include <gtest/gtest.h>

#include "platform/button.h"
#include "platform/image.h"
#include "support/fakes.h"
#include "support/shipped_scene.h"
#include "ui/back_key.h"

namespace {

using kavren::BackKey;

// Each press of Back presses the first listed button a finger could reach; holding it presses once.
TEST(BackKey, PressesTheFirstReachableButtonOncePerPress) {
    kqtest::World w;
    int first = 0;
    int second = 0;
    auto button = [&](const char* name, int& count) -> kq::Button& {
        auto& o = w.object(name);
        o.layout.size = {200, 100};
        o.add<kq::Image>();
        auto& b = o.add<kq::Button>();
        b.addClickAction({name, [&count] { ++count; }});
        return b;
    };
    kq::Button& a = button("first", first);
    kq::Button& b = button("second", second);
    b.object().layout.anchoredPosition = {0, 400};
    auto& keyHolder = w.object("keys");
    auto& back = keyHolder.add<BackKey>();
    back.buttons = {&a, &b};
    w.scene->begin();

    w.keys.press("escape");
    w.scene->advance(0.2);
    EXPECT_EQ(first, 1) << "held for many frames, pressed once";
    w.keys.release("escape");
    w.scene->frame(0.016);

    a.object().hide();
    w.keys.press("escape");
    w.scene->frame(0.016);
    EXPECT_EQ(second, 1) << "a hidden button is passed over";
    w.keys.release("escape");
    w.scene->frame(0.016);

    // A panel over the second button: a finger could not press it, so neither can Back.
    auto& cover = w.object("cover");
    cover.layout.anchorMin = {0, 0};
    cover.layout.anchorMax = {1, 1};
    cover.layout.size = {0, 0};
    cover.add<kq::Image>();
    w.keys.press("escape");
    w.scene->frame(0.016);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(first, 1);
}

// In the shipped game Back walks back from a quiz to the main menu.
TEST(BackKey, WalksBackFromAQuizToTheMainMenu) {
    kqtest::ShippedScene s("scenes/main.yaml");
    s.w.scene->begin();
    auto press = [&] {
        s.w.keys.press("escape");
        s.w.scene->frame(kq::Scene::kFrameStep);
        s.w.keys.release("escape");
        s.w.scene->advance(1.0);
    };
    s.tap("Canvas/MainMenu/PictureMode");
    s.tap("Canvas/PictureQuiz/Menu/PlayButton");
    s.w.scene->advance(1.0);
    press();  // the game's back button: to the quiz's menu
    EXPECT_TRUE(s.at("Canvas/PictureQuiz").shownSelf());
    EXPECT_EQ(s.w.store.get("Score1"), 0);
    press();  // the menu's home button
    EXPECT_FALSE(s.at("Canvas/PictureQuiz").shownSelf());
    EXPECT_TRUE(s.at("Canvas/MainMenu").shownSelf());
}

}  // namespace
