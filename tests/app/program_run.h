#pragma once

#include <stdio.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "support/content_folder.h"
#include "support/game_command.h"

namespace kqtest {

struct ProgramRun {
    int status = -1;
    std::string output;  // standard output and error together, as a player's terminal shows them

    std::vector<std::string> lines() const {
        std::vector<std::string> out;
        std::istringstream in(output);
        for (std::string line; std::getline(in, line);) out.push_back(line);
        return out;
    }
};

inline std::string shellQuote(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// The game's command (support/game_command.h) as a shell would take it.
inline std::string gameShellCommand() {
    std::string command;
    for (const std::string& word : gameCommand()) command += (command.empty() ? "" : " ") + shellQuote(word);
    return command;
}

// Runs the game binary under `env` (an `env` command line, e.g. "env -u SDL_AUDIODRIVER") with arguments, as a
// shell would.
// When the shell itself cannot be started or waited for, the output says so and why, and the status is -1; a
// game the shell cannot start is the shell's own message, with status 126 or 127.
inline ProgramRun runGame(const std::string& env, const std::string& args) {
    const std::string cmd = env + " " + gameShellCommand() + " " + args + " 2>&1 </dev/null";
    ProgramRun r;
    FILE* p = popen(cmd.c_str(), "r");
    if (p == nullptr) {
        r.output = std::string("cannot start the game: popen: ") + std::strerror(errno) + "\n";
        return r;
    }
    char buf[512];
    while (fgets(buf, sizeof buf, p) != nullptr) r.output += buf;
    const int raw = pclose(p);
    if (raw == -1) {
        r.output += std::string("cannot wait for the game: pclose: ") + std::strerror(errno) + "\n";
        return r;
    }
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return r;
}

}  // namespace kqtest
