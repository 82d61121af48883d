#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace kq {

// Looks up one environment variable; nullopt when it is not set. Injected so tests never touch the real one.
using EnvironmentLookup = std::function<std::optional<std::string>(const std::string& name)>;

// The process environment, for the app.
std::optional<std::string> processEnvironment(const std::string& name);

// Where the preference file lives when the command line names none: the user's data folder by the XDG
// base directory rules, then kavren-quiz/prefs.db. With no usable folder at all it falls back to the
// working folder, which the store copes with like any other place.
std::filesystem::path defaultPreferencesPath(const EnvironmentLookup& lookup);

// Where the desktop window's place is kept: the user's state folder by the same rules (XDG_STATE_HOME, else
// ~/.local/state), then kavren-quiz/window. Empty with no usable folder: the place is then not kept.
std::filesystem::path defaultWindowPlacePath(const EnvironmentLookup& lookup);

}  // namespace kq
