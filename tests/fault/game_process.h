#pragma once

#include <sys/resource.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "support/content_folder.h"

// Runs the real game binary as a player's machine would, with the faults a machine can throw at it.
namespace kqfault {

struct GameLaunch {
    std::vector<std::string> args;
    std::string input;                            // written to its standard input, which is then closed
    std::optional<rlim_t> fileSizeLimit;          // bytes, as `ulimit -f` sets
    bool unprivileged = false;                    // as root, run as nobody, so folder permissions hold
    // SIGKILL this long after it starts, or after it has answered `killAfterLines` lines when that is given.
    std::optional<std::chrono::microseconds> killAfter;
    int killAfterLines = 0;
    // Called once the game has answered this many lines, while it runs on with its input still open (another
    // copy of the game started beside it, say); its input is closed after the call.
    int meanwhileAfterLines = 0;
    std::function<void()> meanwhile;
    std::vector<std::string> wrapper;  // a program the game runs under, with its options (strace ...)
};

struct GameRun {
    int status = 0;  // as from waitpid
    std::string out;
    std::string err;

    bool exitedWith(int code) const;
    bool killed() const;
    std::vector<std::string> outLines() const;
};

GameRun runGame(const GameLaunch& launch);

// The arguments every run needs: the driver over the small fixture content and this progress file.
std::vector<std::string> driveArgs(const std::filesystem::path& prefs);

// A folder for one test, removed afterwards. Others may enter it, so an unprivileged game can reach inside.
struct ScratchFolder : kqtest::ContentFolder {
    ScratchFolder();
};

}  // namespace kqfault
