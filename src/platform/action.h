#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace kq {

// Something content asks to happen on a click or at a marked moment of a clip: call an operation, show or hide
// an object, play a clip. Resolved once at load, so running one is a plain call.
struct Action {
    std::string description;  // "KavrenGame.ButtonAnswers(2) on Canvas/Game", for logs and the driver
    std::function<void()> run;
};

// An action may add actions (a reward wiring itself up); run only those that were there at the start.
inline void runActions(const std::vector<Action>& actions) {
    const std::size_t count = actions.size();
    for (std::size_t i = 0; i < count && i < actions.size(); ++i) {
        auto run = actions[i].run;  // copy: the action may change the list
        if (run) run();
    }
}

}  // namespace kq
