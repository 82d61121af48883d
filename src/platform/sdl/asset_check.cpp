#include "platform/sdl/asset_check.h"

#include <filesystem>
#include <fstream>

#include "platform/font_lookup.h"
#include "platform/sdl/font_library.h"
#include "platform/sdl/picture_library.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_handles.h"

namespace kq::sdl {

namespace {

// Told like every other content error: at the place that names the file (just the file when nothing does).
std::string problemAt(const ContentPlace& at, const std::string& expected, const std::string& path, const std::string& why) {
    const std::string where = at.file.empty() ? path : at.file + ":" + std::to_string(at.line);
    return where + ": expected " + expected + ", found \"" + path + "\" (" + why + ")";
}

// The game's own decision: a picture it would not draw is bad content, whatever another decoder makes of it.
std::string pictureProblem(const Assets& assets, const Sprite& s) {
    const std::string why = PictureLibrary::problemWith(assets.dataDir(), s);
    return why.empty() ? why : problemAt(s.namedAt, "a picture the game can decode", s.path, why);
}

std::string fontProblem(const Assets& assets, const std::string& path, const ContentPlace& at) {
    const ContentFile found = findFont(ContentFolder(assets.dataDir()), path);
    if (!found) return problemAt(at, "a font the game can open", path, "no such font in the content or system font folders");
    FontPtr f(TTF_OpenFont(found.path.c_str(), 24));
    if (!f) return problemAt(at, "a font the game can open", path, TTF_GetError());
    return {};
}

}  // namespace

std::string findUndecodable(const Assets& assets) {
    std::string problem;
    assets.forEachSprite([&](const Sprite& s) {
        if (problem.empty()) problem = pictureProblem(assets, s);
    });
    if (!problem.empty()) return problem;

    assets.forEachSound([&](const SoundClip& s) {
        if (!problem.empty()) return;
        const DecodedSound d = decodeSound(assets.dataDir(), s);
        if (!d.samples) problem = problemAt(s.namedAt, "a sound the game can decode", s.path, d.error);
    });
    if (!problem.empty()) return problem;

    assets.forEachFont([&](const Font& f) {
        if (problem.empty()) problem = fontProblem(assets, f.path, f.namedAt);
    });
    if (!problem.empty()) return problem;
    // Every label without a font of its own is drawn in this one.
    return fontProblem(assets, FontLibrary::kDefaultFont, {});
}

}  // namespace kq::sdl
