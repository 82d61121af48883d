#include "platform/button.h"

namespace kq {

void Button::adjust(DrawState& state, bool held) const {
    held = held && interactable;
    const Color& t = !interactable ? disabledTint : held ? pressedTint : normalTint;
    state.tint = {state.tint.r * t.r, state.tint.g * t.g, state.tint.b * t.b, state.tint.a * t.a};
    if (held) {
        // Only one object is held at a time, so the squeeze never nests.
        state.squeeze = pressedScale;
        state.squeezeAround = state.placement.world();
    }
}

bool Button::click() {
    if (!interactable) return false;
    // An action may add actions (a reward wiring itself up); run only those that were there when clicked.
    const std::size_t count = onClick.size();
    for (std::size_t i = 0; i < count && i < onClick.size(); ++i) {
        auto run = onClick[i].run;  // copy: the action may change the list
        if (run) run();
    }
    return true;
}

}  // namespace kq
