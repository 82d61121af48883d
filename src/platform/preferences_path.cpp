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

// The XDG base folder named by `variable`, else ~/.local/<underHome>; none when neither is usable.
std::optional<std::filesystem::path> baseFolder(const EnvironmentLookup& lookup, const std::string& variable,
                                                const char* underHome) {
    if (auto xdg = absoluteFolder(lookup, variable)) return xdg;
    if (auto home = absoluteFolder(lookup, "HOME")) return *home / ".local" / underHome;
    return std::nullopt;
}

}  // namespace

std::optional<std::string> processEnvironment(const std::string& name) {
    const char* value = std::getenv(name.c_str());
    if (value == nullptr) return std::nullopt;
    return std::string(value);
}

std::filesystem::path defaultPreferencesPath(const EnvironmentLookup& lookup) {
    return baseFolder(lookup, "XDG_DATA_HOME", "share").value_or(std::filesystem::path()) / "kavren-quiz" / "prefs.db";
}

std::filesystem::path defaultWindowPlacePath(const EnvironmentLookup& lookup) {
    const auto state = baseFolder(lookup, "XDG_STATE_HOME", "state");
    return state ? *state / "kavren-quiz" / "window" : std::filesystem::path();
}

}  // namespace kq
