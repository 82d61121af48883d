#pragma once

#include <memory>
#include <string>

#include "app/game_types.h"
#include "platform/object.h"
#include "platform/registry.h"
#include "platform/scene_loader.h"
#include "support/fakes.h"

namespace kqtest {

// A scene file loaded over the game's bundled content (pictures, sounds, fonts) with every game type known. The
// registry stays alive beside the scene: loaded actions call through it.
struct ShippedScene {
    kq::Registry registry;
    World w{KQ_BUNDLED_DATA};

    explicit ShippedScene(const std::string& sceneFile) {
        kavren::app::registerGameTypes(registry);
        kq::SceneLoader(registry, *w.scene).load(sceneFile);
    }

    kq::Object& at(const std::string& path) const {
        kq::Object* o = w.scene->find(path);
        if (o == nullptr) throw std::runtime_error("no object " + path);
        return *o;
    }
    // Taps the middle of an object the way a finger would, through whatever lies on top. Returns what took it.
    kq::Object* tap(const std::string& path) {
        const kq::Vec2 middle = at(path).placement().world().center();
        w.scene->queuePointer({kq::PointerEvent::Kind::Down, middle});
        w.scene->queuePointer({kq::PointerEvent::Kind::Up, middle});
        kq::Object* target = kq::InputRouter::clickTarget(w.scene->input().hitTest(middle));
        w.scene->frame(kq::Scene::kFrameStep);
        return target;
    }
};

// Our fixture scene that stands in for the main menu and the settings card.
inline std::string menuFixture() { return std::string(KQ_TEST_FIXTURES) + "/ui/fixtures/menu_and_settings.yaml"; }

}  // namespace kqtest
