#pragma once

#include <functional>
#include <string>
#include <utility>

namespace kq {

// Something content asks to happen on a click or at a marked moment of a clip: call an operation, show or hide
// an object, play a clip. Resolved once at load, so running one is a plain call.
struct Action {
    std::string description;  // "KavrenGame.ButtonAnswers(2) on Canvas/Game", for logs and the driver
    std::function<void()> run;
};

}  // namespace kq
