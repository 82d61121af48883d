/*
 * Chooses the default progress file from two candidate folders, preferring the first, without
 * touching the disk.
 */
#include "platform/store_path.h"

namespace kq {

namespace {

// Null is tested first, as no path can be built from it.
bool usable(const char* folder) { return folder && std::filesystem::path(folder).is_absolute(); }

}  // namespace

std::filesystem::path defaultStorePath(const char* xdgDataHome, const char* home) {
    std::filesystem::path data;
    if (usable(xdgDataHome)) {
        data = xdgDataHome;
    } else if (usable(home)) {
        data = std::filesystem::path(home) / ".local" / "share";
    } else {
        return {};
    }
    return data / "kavren-quiz" / "progress.db";
}

}  // namespace kq
