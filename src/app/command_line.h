#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "offline_ads/ad_fill.h"

namespace kavren::app {

struct Options {
    std::string dataDir;      // content folder; empty means the bundled one
    std::string prefsFile;    // empty means the user's data folder
    std::optional<std::uint32_t> seed;
    std::optional<long> frames;  // run this many frames of 1/60 s, then quit
    bool check = false;       // load and check all content, start nothing
    bool help = false;
    bool version = false;
    bool headless = false;    // no window: the dummy video driver and the software renderer
    bool drive = false;       // line protocol on standard input and output
    bool quiet = false;       // standard error for errors alone, not the debug log
    std::string screenshot;   // write a PNG of the last frame here
    kq::AdFill ads = kq::AdFill::Full;  // how the offline ad network fills
    double adsCap = 90.0;  // seconds between two ads the player did not ask for; 0 for no cap
};

struct ParseResult {
    Options options;
    std::string error;  // empty when the command line was good
};

ParseResult parseCommandLine(const std::vector<std::string>& args);
std::string usage();
// "kavren-quiz" and the version, one line.
std::string versionText();

}  // namespace kavren::app
