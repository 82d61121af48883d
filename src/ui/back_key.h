#pragma once

#include <vector>

#include "platform/button.h"
#include "platform/component.h"

namespace kavren {

// The phone's Back key (Escape on a desktop) goes back: each press presses the first of these buttons that a
// finger could press now (shown, uncovered, taking input), so it always does what the screen's own back button does.
class BackKey : public kq::Component {
public:
    std::vector<kq::Button*> buttons;

    void onFrame() override;

private:
    bool wasHeld_ = false;
};

}  // namespace kavren
