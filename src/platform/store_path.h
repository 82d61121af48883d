#pragma once

#include <filesystem>

namespace kq {

// Where progress lives when the command line names no file: the user's data folder by the XDG rules
// (a relative XDG_DATA_HOME is ignored, as those rules say). Empty when there is no usable home at all.
// Takes the two variables rather than reading the environment, so it stays a pure function.
std::filesystem::path defaultStorePath(const char* xdgDataHome, const char* home);

}  // namespace kq
