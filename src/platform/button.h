#pragma once

#include <vector>

#include "platform/action.h"
#include "platform/element.h"
#include "platform/math.h"

namespace kq {

// Fires its click actions when clicked while interactable. Its looks tint the image on the same object.
class Button : public Element {
public:
    // Tints the image on its object; while held, shrinks the object and all on it.
    void adjust(DrawState& state, bool held) const override;
    bool takesInput() const override { return true; }
    bool actsOnClick() const override { return true; }
    void clicked() override { click(); }

    bool interactable = true;
    std::vector<Action> onClick;
    Color normalTint{1, 1, 1, 1};
    Color pressedTint{0.82f, 0.82f, 0.86f, 1};
    Color disabledTint{0.55f, 0.55f, 0.6f, 0.6f};
    float pressedScale = 0.96f;

    void addClickAction(Action action) { onClick.push_back(std::move(action)); }
    // Runs the click actions if interactable. Returns whether it did.
    bool click();
};

}  // namespace kq
