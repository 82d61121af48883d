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
    runActions(onClick);
    return true;
}

}  // namespace kq
