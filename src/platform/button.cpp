#include "platform/button.h"

namespace kq {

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
