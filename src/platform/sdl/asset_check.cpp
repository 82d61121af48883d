#include "platform/sdl/asset_check.h"

#include <SDL2/SDL_image.h>

#include <filesystem>
#include <fstream>

#include "platform/sdl/font_library.h"
#include "platform/sdl/sdl_handles.h"

namespace kq::sdl {

namespace {

std::string pictureProblem(const Assets& assets, const Sprite& s) {
    SurfacePtr p(IMG_Load(assets.fullPath(s.path).c_str()));
    if (!p) return s.path + ": cannot decode the picture (" + IMG_GetError() + ")";
    if (p->w <= 0 || p->h <= 0) return s.path + ": the picture is empty";
    return {};
}

std::string fontProblem(const Assets& assets, const std::string& path) {
    FontPtr f(TTF_OpenFont(assets.fullPath(path).c_str(), 24));
    if (!f) return path + ": cannot open the font (" + TTF_GetError() + ")";
    return {};
}

// Sounds decode into the device's format, so checking them needs a device: the silent one will do.
class SilentDevice {
public:
    SilentDevice() {
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            error_ = SDL_GetError();
            return;
        }
        subsystem_ = true;
        if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
            error_ = Mix_GetError();
            return;
        }
        mixer_ = true;
        Mix_Init(MIX_INIT_OGG);
    }
    SilentDevice(const SilentDevice&) = delete;
    SilentDevice& operator=(const SilentDevice&) = delete;
    ~SilentDevice() {
        if (mixer_) {
            Mix_CloseAudio();
            Mix_Quit();
        }
        if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    }
    bool ready() const { return mixer_; }
    const std::string& error() const { return error_; }

private:
    std::string error_;
    bool subsystem_ = false;
    bool mixer_ = false;
};

}  // namespace

std::string findUndecodable(const Assets& assets) {
    std::string problem;
    assets.forEachSprite([&](const Sprite& s) {
        if (problem.empty()) problem = pictureProblem(assets, s);
    });
    if (!problem.empty()) return problem;

    bool anySound = false;
    assets.forEachSound([&](const SoundClip&) { anySound = true; });
    if (anySound) {
        SilentDevice device;
        if (!device.ready()) return "cannot check the sounds: no sound decoder (" + device.error() + ")";
        assets.forEachSound([&](const SoundClip& s) {
            if (!problem.empty()) return;
            ChunkPtr c(Mix_LoadWAV(assets.fullPath(s.path).c_str()));
            if (!c) problem = s.path + ": cannot decode the sound (" + Mix_GetError() + ")";
        });
        if (!problem.empty()) return problem;
    }

    assets.forEachFont([&](const Font& f) {
        if (problem.empty()) problem = fontProblem(assets, f.path);
    });
    if (!problem.empty()) return problem;
    // Every label without a font of its own is drawn in this one.
    return fontProblem(assets, FontLibrary::kDefaultFont);
}

}  // namespace kq::sdl
