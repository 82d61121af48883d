#pragma once

#include <string>
#include <vector>

#include "emulator_words.h"  // made by the build (CMakeLists.txt)

namespace kqtest {

// How every test that starts the game as a program starts it: the game binary, and on a cross build the emulator
// in front of it that runs it on this machine, the same one CTest runs the tests under.
inline std::vector<std::string> emulatorCommand() { return KQ_EMULATOR_WORDS; }
inline std::vector<std::string> gameCommand() {
    std::vector<std::string> words = emulatorCommand();
    words.push_back(KQ_GAME_BINARY);
    return words;
}

}  // namespace kqtest
