#pragma once

#include <functional>
#include <iosfwd>
#include <string>

#include "app/runtime.h"
#include "platform/registry.h"
#include "platform/scene.h"

namespace kq {
class OfflineAdNetwork;
}

namespace kavren::app {

struct DriverHooks {
    // Writes the screen to `file`; returns an empty string, or what went wrong. Null when no backend can draw.
    std::function<std::string(const std::string& file)> screenshot;
    kq::OfflineAdNetwork* ads = nullptr;  // the session's ad network, for the `ads` commands; null when none
};

// Reads one command a line from `in` and answers one line each on `out` ("ok ..." or "error: ..."), driving the
// scene on a fixed step of 1/60 s that moves only when told. Returns the exit status (0 after `quit` or end of input).
//
// Begins the scene if nobody has yet, so clips played at start are reported too. Sounds, log lines, opened
// addresses and the game's own quit are reported when the scene's services are DriveAudio, DriveLog and
// DriveApplication; clips always are. Once the game has quit, no more frames run. The commands are listed in
// tools/drive_smoke.sh and in driver.cpp.
int runDriver(kq::Scene& scene, AppControl& control, const kq::Registry& registry, std::istream& in, std::ostream& out,
              const DriverHooks& hooks);

}  // namespace kavren::app
