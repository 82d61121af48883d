#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "app/driver.h"

namespace kqtest {

// The lines of a driver's output, one answer each.
inline std::vector<std::string> answerLines(const std::string& output) {
    std::vector<std::string> lines;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Runs a whole script through the driver over a test rig's scene (its scene, control, registry and hooks) and
// returns the answer lines; `status`, when asked for, gets the driver's exit status.
template <class Rig>
std::vector<std::string> drive(Rig& rig, const std::string& script, int* status = nullptr) {
    std::istringstream in(script);
    std::ostringstream out;
    const int rc = kavren::app::runDriver(*rig.scene, rig.control, rig.registry, in, out, rig.hooks);
    if (status != nullptr) *status = rc;
    return answerLines(out.str());
}

}  // namespace kqtest
