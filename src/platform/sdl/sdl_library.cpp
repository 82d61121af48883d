#include "platform/sdl/sdl_library.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>

#include <string>
#include <string_view>

#include "platform/sdl/sdl_error.h"

namespace kq::sdl {

SdlLibrary::SdlLibrary(Video video) : video_(video) {
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "Portrait PortraitUpsideDown");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");  // Back is our "escape", not the system's
    Uint32 flags = SDL_INIT_EVENTS | SDL_INIT_TIMER;
    if (video != Video::None) flags |= SDL_INIT_VIDEO;
    if (video == Video::Headless) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
    if (SDL_Init(flags) != 0) {
        throw SdlError(std::string("cannot start the display: ") + SDL_GetError() +
                       (video == Video::Window ? " (try --headless)" : ""));
    }
    if (video == Video::Window && SDL_getenv("SDL_VIDEODRIVER") == nullptr) {
        // With no display SDL quietly falls back to drivers nobody can see; a player would stare at nothing.
        const char* driver = SDL_GetCurrentVideoDriver();
        const std::string_view name = driver != nullptr ? driver : "";
        if (name == "offscreen" || name == "dummy") {
            SDL_Quit();
            throw SdlError("cannot open a window: no display found (run with --headless to play without one)");
        }
    }
    if (TTF_Init() != 0) {
        const std::string why = TTF_GetError();
        SDL_Quit();
        throw SdlError("cannot start the font library: " + why);
    }
    ttf_ = true;
    // PNG for art with alpha, JPEG for the big opaque backgrounds; a failure here only means decoding fails later, file by file.
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
}

SdlLibrary::~SdlLibrary() {
    IMG_Quit();
    if (ttf_) TTF_Quit();
    SDL_Quit();
}

}  // namespace kq::sdl
