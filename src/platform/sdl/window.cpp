#include "platform/sdl/window.h"

#include "platform/sdl/png_file.h"
#include "platform/sdl/sdl_error.h"

namespace kq::sdl {

Window::Window(const Options& o) {
    // Linear filtering for the few things drawn off their natural size (a pressed button, a tween).
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (o.headless ? static_cast<Uint32>(SDL_WINDOW_HIDDEN) : 0u);
    window_.reset(SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height,
                                   flags));
    if (!window_) throw SdlError(std::string("cannot open a window: ") + SDL_GetError());
    if (!o.headless) SDL_SetWindowMinimumSize(window_.get(), 180, 320);  // small enough, still readable
    if (!o.headless) {
        const Uint32 wanted = SDL_RENDERER_ACCELERATED | (o.vsync ? static_cast<Uint32>(SDL_RENDERER_PRESENTVSYNC) : 0u);
        renderer_.reset(SDL_CreateRenderer(window_.get(), -1, wanted));
        vsync_ = renderer_ != nullptr && o.vsync;
    }
    if (!renderer_) {
        // Always there, and what headless screenshots use, so they match pixel for pixel from run to run.
        renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE));
        vsync_ = false;
    }
    if (!renderer_) throw SdlError(std::string("cannot draw into the window: ") + SDL_GetError());
    SDL_SetRenderDrawBlendMode(renderer_.get(), SDL_BLENDMODE_BLEND);
}

int Window::pixelWidth() const {
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(renderer_.get(), &w, &h);
    return w;
}

int Window::pixelHeight() const {
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(renderer_.get(), &w, &h);
    return h;
}

Vec2 Window::pixelsPerPoint() const {
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(window_.get(), &w, &h);
    if (w <= 0 || h <= 0) return {1.0f, 1.0f};
    return {static_cast<float>(pixelWidth()) / static_cast<float>(w),
            static_cast<float>(pixelHeight()) / static_cast<float>(h)};
}

SurfacePtr Window::readPixels() const {
    SurfacePtr shot = makeSurface(pixelWidth(), pixelHeight());
    if (!shot) return nullptr;
    if (SDL_RenderReadPixels(renderer_.get(), nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) != 0) {
        return nullptr;
    }
    return shot;
}

std::string Window::savePng(const std::filesystem::path& file) const {
    SurfacePtr shot = readPixels();
    if (!shot) return std::string("cannot read the screen: ") + SDL_GetError();
    // The screen is opaque; a PNG with stray alpha would look washed out in viewers.
    SDL_SetSurfaceBlendMode(shot.get(), SDL_BLENDMODE_NONE);
    for (int y = 0; y < shot->h; ++y) {
        Uint32* row = pixelRow(shot.get(), y);
        for (int x = 0; x < shot->w; ++x) row[x] |= 0xFF000000u;
    }
    return savePngFile(shot.get(), file);
}

}  // namespace kq::sdl
