#pragma once

#include "platform/element.h"

namespace kq {

// Decides for a panel and everything on it whether they catch pointer input, and fades them together.
class PanelGroup : public Element {
public:
    void adjust(DrawState& state, bool) const override { state.alpha *= alpha; }
    bool letsInputIn() const override { return catchesInput; }

    bool catchesInput = true;
    float alpha = 1.0f;
};

}  // namespace kq
