#pragma once

#include <functional>

#include "app/command_line.h"
#include "platform/scene.h"

namespace kavren::app {

// Lets a caller watch the real start and loop without changing them (the start-up benchmark does).
struct LaunchHooks {
    // After frame n (counted from 1) has been presented.
    std::function<void(kq::Scene& scene, long frame)> presented;
    // Draw every pixel every frame, as a window that does not keep its pixels would (the benchmark compares).
    bool redrawEveryFrame = false;
};

// The whole program after the command line: check content, or open the window (or the headless one), load the
// scene, run the frame loop and quit the normal way. Returns the exit status.
int launch(const Options& options, const char* argv0, const LaunchHooks& hooks = {});

}  // namespace kavren::app
