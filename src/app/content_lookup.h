#pragma once

#include <filesystem>
#include <string>

namespace kavren::app {

// Where the game finds its content, first match wins: the folder the command line names; the build's copy
// beside the program (a run from the build tree); the installed content, at the path the install layout gives
// from the program's folder to it (KQ_DATA_FROM_BIN: ../share/kavren-quiz, or ../share/games/kavren-quiz as
// Debian's games have it), so an installed tree works from whatever prefix it was put under, and keeps working
// when moved.
struct ContentLookup {
    std::filesystem::path dir;
    std::string error;  // one line for the player; empty when dir was found
};

ContentLookup findContent(const std::string& named, const std::filesystem::path& program);

// The running program's own file: the kernel's word for it, else argv[0] made absolute; empty when neither
// helps (then only --data finds content).
std::filesystem::path programFile(const char* argv0);

// Makes the folder of a progress file the command line named. Returns an empty string, or the one line to print.
std::string preparePrefsFolder(const std::filesystem::path& prefsFile);

}  // namespace kavren::app
