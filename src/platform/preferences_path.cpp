#include "platform/preferences_path.h"

#include <cstdlib>

namespace kq {

namespace {

// XDG says a relative path in these variables is invalid and must be ignored; an empty one counts as unset.
std::optional<std::filesystem::path> absoluteFolder(const EnvironmentLookup& lookup, const std::string& name) {
    auto value = lookup(name);
    if (!value || value->empty()) return std::nullopt;
    std::filesystem::path folder(*value);
    if (!folder.is_absolute()) return std::nullopt;
    return folder;
}

}  // namespace

std::optional<std::string> processEnvironment(const std::string& name) {
    const char* value = std::getenv(name.c_str());
    if (value == nullptr) return std::nullopt;
    return std::string(value);
}

std::filesystem::path defaultPreferencesPath(const EnvironmentLookup& lookup) {
    std::filesystem::path data;
    if (auto xdg = absoluteFolder(lookup, "XDG_DATA_HOME")) {
        data = *xdg;
    } else if (auto home = absoluteFolder(lookup, "HOME")) {
        data = *home / ".local" / "share";
    }
    return data / "kavren-quiz" / "prefs.db";
}

std::filesystem::path defaultWindowPlacePath(const EnvironmentLookup& lookup) {
    std::filesystem::path state;
    if (auto xdg = absoluteFolder(lookup, "XDG_STATE_HOME")) {
        state = *xdg;
    } else if (auto home = absoluteFolder(lookup, "HOME")) {
        state = *home / ".local" / "state";
    } else {
        return {};
    }
    return state / "kavren-quiz" / "window";
}

}  // namespace kq
