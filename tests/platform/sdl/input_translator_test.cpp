/*
 * Feeds hand-made SDL events to an InputTranslator and checks what comes out: clicks counted by
 * four buttons, the object the scene holds pressed, and the key names held. Pointer events go
 * through the letterbox to the scene, number keys reach a button by its index, and the other keys
 * and the wheel hold names. Tests run a frame before they count clicks, while names can be read
 * straight after an event.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <array>
#include <string>
#include <tuple>
#include <utility>

#include "platform/button.h"
#include "platform/image.h"
#include "platform/panel_group.h"
#include "platform/sdl/input_translator.h"
#include "support/fakes.h"

namespace {

// Zeroing the event leaves `which` at 0, so it reads as a real mouse and not as SDL's copy of a
// touch.
SDL_Event mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// Unlike the mouse's window pixels, x and y are fractions of the window, from 0 to 1.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event key(Uint32 type, SDL_Keycode sym) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    return e;
}

// Four answer buttons across the reference, in a 1600 × 900 window: the portrait sits in the middle 506 pixels.
struct Answers {
    // Members are initialised in this order, and `input` takes the scene, the keys and a lambda
    // that reads `butts`. The lambda holds `this`, so an Answers has to stay where it was built.
    kqtest::World w;
    std::array<kq::Object*, 4> butts{};
    std::array<int, 4> fired{};
    kq::sdl::Letterbox box{{1080, 1920}, 1600, 900};
    kq::sdl::InputTranslator input{*w.scene, w.keys, [this](int i) { return butts[static_cast<std::size_t>(i)]; }};
    Answers() {
        for (int i = 0; i < 4; ++i) {
            auto& b = w.object("Answer" + std::to_string(i));
            b.layout.anchorMin = b.layout.anchorMax = {0, 0};
            // The centres fall at 135, 405, 675 and 945; at 250 wide, button 0 spans 10 to 260 and
            // button 1 starts at 280. Y counts up from the bottom.
            b.layout.anchoredPosition = {135.0f + 270.0f * static_cast<float>(i), 400};
            b.layout.size = {250, 200};
            b.add<kq::Image>();
            b.add<kq::Button>().addClickAction({"count", [this, i] { ++fired[static_cast<std::size_t>(i)]; }});
            butts[static_cast<std::size_t>(i)] = &b;
        }
    }
    void send(const SDL_Event& e) { input.handle(e, box, {1, 1}); }
    void frame() {
        // The scene runs first, so it still sees a key tapped since the last frame before
        // afterFrame() lets it go.
        w.scene->frame(kq::Scene::kFrameStep);
        input.afterFrame();
    }
    // The counts start again from zero, so the result is this click alone; press and release get a
    // frame each.
    std::array<int, 4> clickAt(kq::Vec2 pixel) {
        fired = {};
        send(mouse(SDL_MOUSEBUTTONDOWN, static_cast<int>(pixel.x), static_cast<int>(pixel.y)));
        frame();
        send(mouse(SDL_MOUSEBUTTONUP, static_cast<int>(pixel.x), static_cast<int>(pixel.y)));
        frame();
        return fired;
    }
};

TEST(Input, AClickAtWindowPixelsLandsOnTheObjectUnderItThroughTheLetterbox) {
    Answers a;
    const float s = 900.0f / 1920.0f;
    const float left = (1600.0f - 1080.0f * s) / 2.0f;
    // Reference y goes up and window y goes down, hence the 1920 - ry. With s = 0.46875 and left =
    // 546.875, (135, 400) becomes about (610.2, 712.5), which clickAt cuts to (610, 712).
    auto pixelOf = [&](float rx, float ry) { return kq::Vec2{left + rx * s, (1920.0f - ry) * s}; };
    EXPECT_EQ(a.clickAt(pixelOf(135, 400)), (std::array<int, 4>{1, 0, 0, 0}));
    EXPECT_EQ(a.clickAt(pixelOf(945, 450)), (std::array<int, 4>{0, 0, 0, 1}));
    EXPECT_EQ(a.clickAt(pixelOf(540, 1500)), (std::array<int, 4>{0, 0, 0, 0})) << "nothing there";
    EXPECT_EQ(a.clickAt({left - 40, pixelOf(0, 400).y}), (std::array<int, 4>{0, 0, 0, 0})) << "the bar beside button 0";

    // A finger in normalised window coordinates does the same; a second finger meanwhile is ignored.
    a.fired = {};
    const kq::Vec2 p = pixelOf(675, 400);
    a.send(finger(SDL_FINGERDOWN, 7, p.x / 1600.0f, p.y / 900.0f));
    // Finger 8 lands on button 0 and lifts first: if it were followed, button 0 would fire or
    // finger 7's press would be lost.
    a.send(finger(SDL_FINGERDOWN, 8, pixelOf(135, 400).x / 1600.0f, p.y / 900.0f));
    a.frame();
    a.send(finger(SDL_FINGERUP, 8, pixelOf(135, 400).x / 1600.0f, p.y / 900.0f));
    a.send(finger(SDL_FINGERUP, 7, p.x / 1600.0f, p.y / 900.0f));
    a.frame();
    EXPECT_EQ(a.fired, (std::array<int, 4>{0, 0, 1, 0}));

    // SDL's mouse copy of a touch is not a second press.
    SDL_Event copy = mouse(SDL_MOUSEBUTTONDOWN, static_cast<int>(p.x), static_cast<int>(p.y));
    copy.button.which = SDL_TOUCH_MOUSEID;
    a.fired = {};
    a.send(copy);
    copy.type = SDL_MOUSEBUTTONUP;
    a.send(copy);
    a.frame();
    EXPECT_EQ(a.fired, (std::array<int, 4>{0, 0, 0, 0}));
}

TEST(Input, KeysOneToFourPressTheAnswerButtonsOnlyWhereAFingerCouldReachThem) {
    Answers a;
    // Both events arrive before the frame, so this also checks that a tap shorter than a frame
    // still clicks.
    auto tap = [&](SDL_Keycode k) {
        a.fired = {};
        a.send(key(SDL_KEYDOWN, k));
        a.send(key(SDL_KEYUP, k));
        a.frame();
        return a.fired;
    };
    // Key 2 means index 1, as the buttons count from 0; the keypad digits work the same way.
    EXPECT_EQ(tap(SDLK_2), (std::array<int, 4>{0, 1, 0, 0}));
    EXPECT_EQ(tap(SDLK_KP_4), (std::array<int, 4>{0, 0, 0, 1}));

    a.butts[3]->hide();
    EXPECT_EQ(tap(SDLK_4), (std::array<int, 4>{0, 0, 0, 0})) << "a hidden button takes nothing";

    // A panel over button 0 that catches input, with a button of its own right over it.
    auto& cover = a.w.object("LosePanel");
    // Anchors in opposite corners with no extra size stretch the panel over the whole reference,
    // so all four buttons lie beneath it.
    cover.layout.anchorMin = {0, 0};
    cover.layout.anchorMax = {1, 1};
    cover.layout.size = {0, 0};
    cover.add<kq::Image>();
    int again = 0;
    cover.add<kq::Button>().addClickAction({"again", [&] { ++again; }});
    EXPECT_EQ(tap(SDLK_1), (std::array<int, 4>{0, 0, 0, 0})) << "a covered button takes nothing";
    EXPECT_EQ(again, 0) << "and the key does not press what covers it";

    cover.add<kq::PanelGroup>().catchesInput = false;  // the panel lets presses through again
    EXPECT_EQ(tap(SDLK_1), (std::array<int, 4>{1, 0, 0, 0}));

    // Held, the button looks pressed until the key comes up.
    a.send(key(SDL_KEYDOWN, SDLK_3));
    a.frame();
    EXPECT_EQ(a.w.scene->input().pressed(), a.butts[2]);
    a.send(key(SDL_KEYUP, SDLK_3));
    a.frame();
    EXPECT_EQ(a.w.scene->input().pressed(), nullptr);
}

TEST(Input, EscapeAndTheBackKeyHoldEscapeAndAQuickTapIsHeldForOneFrame) {
    for (SDL_Keycode k : {SDLK_ESCAPE, SDLK_AC_BACK}) {
        Answers a;
        a.send(key(SDL_KEYDOWN, k));
        a.frame();
        EXPECT_TRUE(a.w.keys.held("escape"));
        a.frame();
        EXPECT_TRUE(a.w.keys.held("escape"));
        a.send(key(SDL_KEYUP, k));
        // No frame is needed here: two frames have already seen the key held, so letting go takes
        // effect at once.
        EXPECT_FALSE(a.w.keys.held("escape"));

        // Down and up between two frames: the frame still sees it held, the next one not.
        a.send(key(SDL_KEYDOWN, k));
        a.send(key(SDL_KEYUP, k));
        EXPECT_TRUE(a.w.keys.held("escape"));
        a.frame();
        EXPECT_FALSE(a.w.keys.held("escape"));
    }
}

// Screens that page (the codex) read the arrow and page keys and the wheel by name.
TEST(Input, PageKeysAndWheelNotchesHoldTheirNamesForAtLeastOneFrame) {
    const std::pair<SDL_Keycode, const char*> keys[] = {{SDLK_LEFT, "left"},       {SDLK_RIGHT, "right"},
                                                        {SDLK_UP, "up"},           {SDLK_DOWN, "down"},
                                                        {SDLK_PAGEUP, "page up"},  {SDLK_PAGEDOWN, "page down"}};
    for (auto [sym, name] : keys) {
        Answers a;
        a.send(key(SDL_KEYDOWN, sym));
        a.frame();
        a.frame();
        EXPECT_TRUE(a.w.keys.held(name)) << name;
        a.send(key(SDL_KEYUP, sym));
        EXPECT_TRUE(a.w.keys.held(name)) << name << ": let go after the next frame";
        a.frame();
        EXPECT_FALSE(a.w.keys.held(name)) << name;
        EXPECT_EQ(a.fired, (std::array<int, 4>{})) << "a page key presses no answer";
    }
    // The sign picks the name and the amount does not matter: -2 is held for one frame just as 1
    // is. A flipped wheel turns the sign round, so 1 reads as down.
    for (auto [y, flipped, name] : {std::tuple{1, false, "wheel up"}, std::tuple{-2, false, "wheel down"},
                                    std::tuple{1, true, "wheel down"}}) {
        Answers a;
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.y = y;
        e.wheel.direction = flipped ? SDL_MOUSEWHEEL_FLIPPED : SDL_MOUSEWHEEL_NORMAL;
        a.send(e);
        EXPECT_TRUE(a.w.keys.held(name)) << name;
        a.frame();
        EXPECT_FALSE(a.w.keys.held(name)) << name << ": one notch, one frame";
    }
}

}  // namespace
