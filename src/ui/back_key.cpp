#include "ui/back_key.h"

#include "platform/input_router.h"
#include "platform/object.h"
#include "platform/scene.h"
#include "platform/services.h"

namespace kavren {

void BackKey::onFrame() {
    const bool held = services().keys.held("escape");
    const bool pressed = held && !wasHeld_;
    wasHeld_ = held;
    if (!pressed) return;
    for (kq::Button* b : buttons) {
        if (!b->interactable || !b->object().shownInTree()) continue;
        // Reachable means the routing would give a tap at its middle to this very button.
        const kq::Vec2 middle = b->object().placement().world().center();
        kq::InputRouter& input = scene().input();
        if (kq::InputRouter::clickTarget(input.hitTest(middle)) == &b->object()) {
            input.click(middle);
            return;
        }
    }
}

}  // namespace kavren
