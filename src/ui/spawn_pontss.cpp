#include "ui/spawn_pontss.h"

#include "platform/services.h"
#include "ui/screen_steps.h"

namespace kavren {

void SpawnPontss::onStart() {
    if (object().shownInTree()) start();
}

void SpawnPontss::onFrame() { start(); }

void SpawnPontss::start() {
    if (!sparking_) run(spawnss());
    if (!crackling_) run(SoundSpawn());
}

// A draw over the whole list; an empty list draws nothing, an unfilled slot gives null.
kq::Object* SpawnPontss::drawPoint() {
    if (points.empty()) return nullptr;
    const auto index = services().random.range(0, static_cast<std::int32_t>(points.size()));
    if (index < 0 || static_cast<std::size_t>(index) >= points.size()) return nullptr;
    return points[static_cast<std::size_t>(index)];
}

kq::Sequence SpawnPontss::spawnss() {
    sparking_ = true;
    for (;;) {
        co_await kq::seconds(0.01);
        if (!object().shownInTree()) break;
        // Show first, then hide: when both draws pick the same point it ends hidden.
        if (kq::Object* shown = drawPoint()) shown->show();
        if (kq::Object* hidden = drawPoint()) hidden->hide();
        co_await kq::nextFrame();
    }
    sparking_ = false;
}

kq::Sequence SpawnPontss::SoundSpawn() {
    crackling_ = true;
    for (;;) {
        co_await kq::seconds(0.06);
        // The crackle belongs to the sparks: off screen it would tick under every other screen.
        if (!object().shownInTree()) break;
        screen::playSound(*this, sounddd, 0.05f);
        co_await kq::nextFrame();
    }
    crackling_ = false;
}

}  // namespace kavren
