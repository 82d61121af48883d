#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/button.h"
#include "platform/input_router.h"
#include "platform/sdl/input_translator.h"
#include "platform/sdl/letterbox.h"
#include "platform/sdl/scene_painter.h"
#include "platform/sdl/sdl_library.h"
#include "platform/sdl/window.h"
#include "quiz/kavren_game.h"
#include "support/shipped_scene.h"

// The shipped game on a phone's portrait screen, played by finger alone: SDL's finger events, in the window's
// normalised coordinates, through the input translator and the letterbox of a phone-sized window. What each screen
// looks like at that size is left in the build's screenshots folder for people to look at.

namespace {

using kqtest::ShippedScene;

struct Phone {
    const char* name;
    int width;  // the window's drawable, in pixels
    int height;
};

// The window the game opens on a 360 × 720 screen (shrunk to fit, its shape kept), and a 720 × 1440 screen filled
// (fullscreen, the letterbox's bars above and below).
const Phone kPhones[] = {{"360x720", 360, 640}, {"720x1440", 720, 1440}};

kq::sdl::Window::Options phoneWindow(const Phone& phone) {
    kq::sdl::Window::Options o;
    o.width = phone.width;
    o.height = phone.height;
    o.headless = true;
    return o;
}

struct FingerGame : ShippedScene {
    const Phone& phone;
    kq::sdl::Letterbox box;
    kq::sdl::InputTranslator input{*w.scene, w.keys};
    kq::sdl::SdlLibrary sdl{kq::sdl::SdlLibrary::Video::Headless};
    kq::sdl::Window window{phoneWindow(phone)};

    explicit FingerGame(const Phone& p) : phone(p), box({1080, 1920}, p.width, p.height) {
        begin();
        settle(1.0);
    }
    // The screen as the phone shows it, into the build's screenshots folder.
    void shoot(const std::string& screen) {
        kq::sdl::ScenePainter painter(window.renderer(), *w.scene, w.log);
        painter.draw(*w.scene, window.pixelWidth(), window.pixelHeight());
        std::filesystem::create_directories(KQ_SCREENSHOT_DIR);
        std::string name = "phone-" + std::string(phone.name) + "-" + screen + ".png";
        for (char& c : name) c = c == ' ' ? '-' : c;
        EXPECT_EQ(window.savePng(std::filesystem::path(KQ_SCREENSHOT_DIR) / name), "");
    }

    void frame() {
        w.scene->frame(kq::Scene::kFrameStep);
        input.afterFrame();
    }
    void settle(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0); ++i) frame();
    }
    // A finger event where a reference point is drawn.
    void finger(Uint32 type, kq::Vec2 reference, SDL_FingerID id = 1) {
        const kq::Vec2 px = box.toPixels(reference);
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = px.x / static_cast<float>(box.pixelWidth());
        e.tfinger.y = px.y / static_cast<float>(box.pixelHeight());
        input.handle(e, box, {1, 1});
    }
    kq::Vec2 middle(const std::string& path) const { return at(path).placement().world().center(); }
    // Down on an object's middle, a frame, up there, a frame; returns what the finger held down.
    kq::Object* fingerTap(const std::string& path) {
        const kq::Vec2 p = middle(path);
        finger(SDL_FINGERDOWN, p);
        frame();
        kq::Object* held = w.scene->input().pressed();
        finger(SDL_FINGERUP, p);
        frame();
        return held;
    }
    void fingerPress(const std::string& path, double settleFor = 1.5) {
        EXPECT_EQ(fingerTap(path), &at(path)) << "the finger did not reach " << path;
        settle(settleFor);
    }
    // Put down at `from`, drawn through a few motions, lifted at `to`.
    void swipe(kq::Vec2 from, kq::Vec2 to) {
        finger(SDL_FINGERDOWN, from);
        frame();
        for (int i = 1; i < 4; ++i) {
            const float k = static_cast<float>(i) / 4.0f;
            finger(SDL_FINGERMOTION, {from.x + (to.x - from.x) * k, from.y + (to.y - from.y) * k});
            frame();
        }
        finger(SDL_FINGERUP, to);
        frame();
    }
    std::string page() const { return text("Canvas/Codex/Pages/Number"); }
};

// Every button shown and interactable whose middle no other element covers: what a player sees to press.
void collectControls(kq::Object& o, FingerGame& g, std::vector<kq::Object*>& out) {
    if (!o.shownSelf()) return;
    if (const kq::Button* b = o.get<kq::Button>(); b != nullptr && b->interactable) {
        const kq::Vec2 p = o.placement().world().center();
        if (kq::InputRouter::clickTarget(g.w.scene->input().hitTest(p)) == &o) out.push_back(&o);
    }
    for (const auto& child : o.children()) collectControls(*child, g, out);
}

struct Screen {
    const char* name;
    std::function<void(FingerGame&)> reach;  // by finger, from the main menu
};

void toPictureQuestion(FingerGame& g) {
    g.fingerPress("Canvas/MainMenu/PictureMode");
    g.fingerPress("Canvas/PictureQuiz/Menu/PlayButton");
}

const std::vector<Screen>& screens() {
    static const std::vector<Screen> all = {
        {"menu", [](FingerGame&) {}},
        {"picture quiz menu", [](FingerGame& g) { g.fingerPress("Canvas/MainMenu/PictureMode"); }},
        {"picture question", toPictureQuestion},
        {"lose panel",
         [](FingerGame& g) {
             toPictureQuestion(g);
             const auto& game = g.component<kavren::KavrenGame>("Canvas/PictureQuiz");
             ASSERT_NE(game.currentQ, nullptr);
             for (int i = 0; i < 4; ++i) {
                 const std::string answer = "Canvas/PictureQuiz/Game/Answers/Answer" + std::to_string(i);
                 if (g.text(answer + "/Label") == game.currentQ->answers[0]) continue;
                 g.fingerPress(answer, 2.5);
                 break;
             }
             ASSERT_TRUE(g.at("Canvas/LosePanel").shownInTree());
         }},
        {"text question",
         [](FingerGame& g) {
             g.fingerPress("Canvas/MainMenu/TextMode");
             g.fingerPress("Canvas/TextQuiz/Menu/PlayButton");
         }},
        {"extra modes", [](FingerGame& g) { g.fingerPress("Canvas/MainMenu/ModesButton"); }},
        {"codex", [](FingerGame& g) { g.fingerPress("Canvas/MainMenu/CodexButton"); }},
        {"ranks", [](FingerGame& g) { g.fingerPress("Canvas/MainMenu/RanksButton"); }},
        {"settings", [](FingerGame& g) { g.fingerPress("Canvas/MainMenu/SettingsButton"); }},
    };
    return all;
}

// On each screen every control takes a finger's press: held down, it is what the finger holds. (Let go off it,
// the press comes to nothing, so one screen serves for all its controls; the walk there taps for real.)
TEST(PhoneTouch, EveryControlOnEveryScreenTakesAFinger) {
    for (const Phone& phone : kPhones) {
        for (const Screen& screen : screens()) {
            const std::string where = std::string(phone.name) + ", " + screen.name;
            FingerGame g(phone);
            screen.reach(g);
            if (::testing::Test::HasFatalFailure()) return;
            g.shoot(screen.name);
            std::vector<kq::Object*> controls;
            collectControls(g.w.scene->root(), g, controls);
            EXPECT_FALSE(controls.empty()) << where << ": a screen with nothing to press";
            for (kq::Object* control : controls) {
                const kq::Vec2 p = control->placement().world().center();
                g.finger(SDL_FINGERDOWN, p);
                g.frame();
                EXPECT_EQ(g.w.scene->input().pressed(), control) << where << ": " << control->path();
                g.finger(SDL_FINGERUP, {p.x, -400.0f});  // below the screen: nothing there to click
                g.frame();
            }
        }
    }
}

TEST(PhoneTouch, AFingerDrawnAcrossTheCodexTurnsItsPages) {
    for (const Phone& phone : kPhones) {
        FingerGame g(phone);
        g.fingerPress("Canvas/MainMenu/CodexButton");
        ASSERT_EQ(g.page(), "1 / 42") << phone.name;
        const kq::Vec2 card = g.middle("Canvas/Codex/Card0");
        g.swipe({card.x + 300, card.y}, {card.x - 300, card.y + 40});
        EXPECT_EQ(g.page(), "2 / 42") << phone.name << ": drawn to the left, the next page";
        g.swipe({card.x - 300, card.y}, {card.x + 300, card.y});
        EXPECT_EQ(g.page(), "1 / 42") << phone.name << ": to the right, back";
        g.swipe({card.x, card.y + 300}, {card.x + 60, card.y - 300});
        EXPECT_EQ(g.page(), "1 / 42") << phone.name << ": up or down turns nothing";
        // A second finger put down and lifted meanwhile is no stroke of its own.
        g.finger(SDL_FINGERDOWN, {card.x + 300, card.y});
        g.frame();
        g.finger(SDL_FINGERDOWN, {card.x + 300, card.y}, 2);
        g.finger(SDL_FINGERUP, {card.x - 300, card.y}, 2);
        g.frame();
        EXPECT_EQ(g.page(), "1 / 42") << phone.name << ": the second finger";
        g.finger(SDL_FINGERUP, {card.x - 300, card.y});
        g.frame();
        EXPECT_EQ(g.page(), "2 / 42") << phone.name << ": the first finger's stroke";
        // And its buttons and back by tap.
        g.fingerPress("Canvas/Codex/Pages/Next", 0.2);
        EXPECT_EQ(g.page(), "3 / 42") << phone.name;
        g.fingerPress("Canvas/Codex/TopBar/BackButton");
        EXPECT_TRUE(g.at("Canvas/MainMenu").shownSelf()) << phone.name;
    }
}

}  // namespace
