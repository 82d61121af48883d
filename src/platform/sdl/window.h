#pragma once

#include <filesystem>
#include <string>

#include "platform/math.h"
#include "platform/sdl/sdl_handles.h"

namespace kq::sdl {

// The game's window and the renderer that draws into it. Headless, it is a window of the dummy driver drawn by
// the software renderer, so screenshots look exactly like the real thing.
class Window {
public:
    struct Options {
        std::string title = "Kavren Quiz";
        int width = 540;  // window units; the drawable may have more pixels on a dense screen
        int height = 960;
        bool headless = false;
        bool vsync = true;
    };

    // Throws SdlError when the window or a renderer cannot be made.
    explicit Window(const Options& options);

    SDL_Window* sdlWindow() const { return window_.get(); }
    SDL_Renderer* renderer() const { return renderer_.get(); }
    bool vsync() const { return vsync_; }

    // Drawable size in pixels.
    int pixelWidth() const;
    int pixelHeight() const;
    // Pixels per window unit, to bring pointer positions into drawable pixels.
    Vec2 pixelsPerPoint() const;

    void present() { SDL_RenderPresent(renderer_.get()); }
    // What the renderer has drawn so far this frame (call before present()).
    SurfacePtr readPixels() const;
    // Writes readPixels() as PNG (see savePngFile). Returns an empty string, or what went wrong.
    std::string savePng(const std::filesystem::path& file) const;

private:
    WindowPtr window_;
    RendererPtr renderer_;
    bool vsync_ = false;
};

}  // namespace kq::sdl
