/*
 * Looks for the content folder by testing folders for the scene file, and answers with either a
 * folder or a one-line error. A folder named on the command line decides alone: if it fails,
 * nothing else is tried. Otherwise the path that programFile works out is the base for two
 * candidates, tried in order. File system trouble comes back through error codes and ends up in
 * the returned text or an empty path.
 */
#include "app/content_lookup.h"

#include <array>

#include "app/runtime.h"

namespace kavren::app {

namespace fs = std::filesystem;

namespace {

// Anything at the scene's place will do: what is wrong with it (not a regular file, too big, bad YAML) is the
// loader's to say, with the file's name and line.
bool holdsScene(const fs::path& dir) {
    // A check that fails, say for lack of permission, counts as no scene here instead of throwing.
    std::error_code ec;
    return fs::exists(dir / kSceneFile, ec);
}

}  // namespace

ContentLookup findContent(const std::string& named, const fs::path& program) {
    if (!named.empty()) {
        std::error_code ec;
        if (!fs::is_directory(named, ec)) return {{}, "--data " + named + ": no such folder"};
        if (!holdsScene(named)) {
            return {{}, "--data " + named + ": not a content folder (it has no " + std::string(kSceneFile) + ")"};
        }
        return {named, {}};
    }
    if (program.empty()) return {{}, "cannot tell where the program is, so cannot find its content; name it with --data DIR"};
    const fs::path bin = program.parent_path();
    // For a program at /opt/kq/bin/game, bin is /opt/kq/bin and the first candidate
    // /opt/kq/bin/data. lexically_normal folds any ".." in the second by text alone, which also
    // keeps the error message below readable.
    const std::array candidates{bin / "data", (bin / KQ_DATA_FROM_BIN).lexically_normal()};
    for (const fs::path& dir : candidates) {
        if (holdsScene(dir)) return {dir, {}};
    }
    return {{}, "no content found in " + candidates[0].string() + " or " + candidates[1].string() +
                    "; name the content folder with --data DIR"};
}

fs::path programFile(const char* argv0) {
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (!ec && self.is_absolute()) return self;
    // A bare name was found through PATH, so joining it to the current directory would give a
    // wrong place; empty says "unknown" instead.
    if (argv0 == nullptr || std::string_view(argv0).find('/') == std::string_view::npos) return {};
    self = fs::absolute(argv0, ec);
    return ec ? fs::path() : self;
}

std::string preparePrefsFolder(const fs::path& prefsFile) {
    const fs::path folder = prefsFile.parent_path();
    // A bare file name such as "prefs.txt" has no parent part: it lies in the current directory,
    // so there is nothing to make.
    if (folder.empty()) return {};
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec || !fs::is_directory(folder, ec)) {
        return "--prefs " + prefsFile.string() + ": its folder cannot be made (" +
               (ec ? ec.message() : std::string("something else is in the way")) + ")";
    }
    return {};
}

}  // namespace kavren::app
