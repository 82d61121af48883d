#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/math.h"
#include "platform/sdl/sdl_handles.h"

namespace kq::sdl {

// Where a window stands on the desktop and how big it is, in window units, as it was when last not fullscreen.
struct WindowPlace {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool fullscreen = false;
};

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
        // Opened hidden, to be placed and shown with show() once the remembered place is known.
        bool startHidden = false;
        std::filesystem::path icon;  // a PNG; none, or one that will not load, leaves the desktop's default
    };

    static constexpr int kMinWidth = 180;  // small enough, still readable
    static constexpr int kMinHeight = 320;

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

    // Moves and sizes the window to a remembered place, as far as it still fits a display attached now, then
    // shows it. With no place, it shows where it opened, shrunk to the screen when that is smaller.
    void show(const std::optional<WindowPlace>& place);
    void toggleFullscreen();
    bool fullscreen() const;
    // Where the window is now; when fullscreen, where it was before, with fullscreen set.
    WindowPlace place() const;

    void present() { SDL_RenderPresent(renderer_.get()); }
    // What the renderer has drawn so far this frame (call before present()).
    SurfacePtr readPixels() const;
    // Writes readPixels() as PNG (see savePngFile). Returns an empty string, or what went wrong.
    std::string savePng(const std::filesystem::path& file) const;

private:
    WindowPtr window_;
    std::optional<WindowPlace> windowed_;  // the place before going fullscreen
    RendererPtr renderer_;
    bool vsync_ = false;
};

// F11, or Alt with Enter: the desktop's usual keys for fullscreen.
bool isFullscreenToggle(const SDL_Event& e);

// A remembered place made to fit the displays attached now: at least the smallest size, at most a display's
// usable size (shrunk with its shape kept), and wholly on the display that shows most of it (or centred on the first, when none shows any of
// it). `displays` are usable areas.
WindowPlace fitPlace(WindowPlace place, const std::vector<SDL_Rect>& displays);

}  // namespace kq::sdl
