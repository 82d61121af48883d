#include "platform/sdl/asset_check.h"

#include <filesystem>
#include <fstream>

#include "platform/sdl/font_library.h"
#include "platform/sdl/picture_library.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_handles.h"

namespace kq::sdl {

namespace {

// The game's own decision: a picture it would not draw is bad content, whatever another decoder makes of it.
std::string pictureProblem(const Assets& assets, const Sprite& s) {
    const std::string why = PictureLibrary::problemWith(assets.fullPath(s.path));
    return why.empty() ? why : s.path + ": cannot decode the picture (" + why + ")";
}

std::string fontProblem(const Assets& assets, const std::string& path) {
    FontPtr f(TTF_OpenFont(assets.fullPath(path).c_str(), 24));
    if (!f) return path + ": cannot open the font (" + TTF_GetError() + ")";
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
        const DecodedSound d = decodeSound(assets.fullPath(s.path));
        if (!d.samples) problem = s.path + ": cannot decode the sound (" + d.error + ")";
    });
    if (!problem.empty()) return problem;

    assets.forEachFont([&](const Font& f) {
        if (problem.empty()) problem = fontProblem(assets, f.path);
    });
    if (!problem.empty()) return problem;
    // Every label without a font of its own is drawn in this one.
    return fontProblem(assets, FontLibrary::kDefaultFont);
}

}  // namespace kq::sdl
