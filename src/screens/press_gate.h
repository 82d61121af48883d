#pragma once

#include <cstdint>

#include "platform/component.h"

namespace kavren {

// Holds pointer input back from a row of answer buttons for a moment after one is pressed, so a double tap or
// a second button while the marks play cannot judge the same question again. It sits beside the panel group of
// the object that carries the buttons; keys 1-4 press through the same routing, so they wait too.
class PressGate : public kq::Component {
public:
    float seconds = 0.5f;

    // Shuts the buttons for `seconds`; a second shut while shut starts the time again.
    void Shut();
    // Lets presses in now (a new run need not wait out the last press of the one before).
    void Open();

private:
    kq::Sequence OpenLater(std::uint32_t shut);
    void letIn(bool in);

    // Counts the shuts, so only the wait of the latest one opens the gate.
    std::uint32_t shuts_ = 0;
};

}  // namespace kavren
