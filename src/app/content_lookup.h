#pragma once

#include <filesystem>
#include <string>

namespace kavren::app {

// Where the game finds its content, first match wins: the folder the command line names; the build's copy
// beside the program (a run from the build tree); the install's share folder beside the program's bin folder,
// so an installed tree works from whatever prefix it was put under, and keeps working when moved.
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
