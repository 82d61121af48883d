#pragma once

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "app/game_types.h"
#include "platform/input_router.h"
#include "platform/label.h"
#include "platform/object.h"
#include "platform/registry.h"
#include "platform/scene_loader.h"
#include "support/fakes.h"

namespace kqtest {

// The shipped scene (or another scene file) loaded over the build's copy of the game's content, with every game
// type known and a World of fakes behind it; the way the game's tests play the real screens with a finger. The
// registry stays alive beside the scene: loaded actions call through it. Nothing has started yet, so a test can
// put stored progress in place first; begin() starts the screen.
struct ShippedScene {
    kq::Registry registry;
    World w{KQ_BUNDLED_DATA};

    explicit ShippedScene(const std::string& sceneFile = "scenes/main.yaml") : ShippedScene(sceneFile, nullptr, nullptr) {}
    // The same with the two ad SDKs behind the scene (the tests of ads and rewards hand in their fakes).
    ShippedScene(const std::string& sceneFile, kq::AdUnitSdk* units, kq::PlacementAdSdk* placements) {
        if (units != nullptr && placements != nullptr) w.withAds(*units, *placements);
        kavren::app::registerGameTypes(registry);
        kq::SceneLoader(registry, *w.scene).load(sceneFile);
    }

    void begin() { w.scene->begin(); }

    kq::Object& at(const std::string& path) const {
        kq::Object* o = w.scene->find(path);
        if (o == nullptr) throw std::runtime_error("no object " + path);
        return *o;
    }
    template <class C>
    C& component(const std::string& path) const {
        C* c = at(path).get<C>();
        if (c == nullptr) throw std::runtime_error("nothing of that kind on " + path);
        return *c;
    }
    std::string text(const std::string& path) const { return component<kq::Label>(path).text(); }

    // Taps the middle of an object the way a finger would, through whatever lies on top, and runs the frame that
    // delivers it. Returns what took the tap.
    kq::Object* tap(const std::string& path) {
        const kq::Vec2 middle = at(path).placement().world().center();
        kq::Object* target = kq::InputRouter::clickTarget(w.scene->input().hitTest(middle));
        w.scene->queuePointer({kq::PointerEvent::Kind::Down, middle});
        w.scene->queuePointer({kq::PointerEvent::Kind::Up, middle});
        w.scene->frame(kq::Scene::kFrameStep);
        return target;
    }
    // A tap that must reach the object itself: something else on top fails the test.
    void press(const std::string& path) {
        kq::Object* expected = &at(path);
        EXPECT_EQ(tap(path), expected) << "something else took the tap on " << path;
    }
};

// Our fixture scene that stands in for the main menu and the settings card.
inline std::string menuFixture() { return std::string(KQ_TEST_FIXTURES) + "/ui/fixtures/menu_and_settings.yaml"; }

}  // namespace kqtest
