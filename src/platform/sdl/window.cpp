#include "platform/sdl/window.h"

#include <algorithm>
#include <string_view>

#include "platform/sdl/picture_file.h"
#include "platform/sdl/png_file.h"
#include "platform/sdl/sdl_error.h"

namespace kq::sdl {

Window::Window(const Options& o) {
    // Linear filtering for the few things drawn off their natural size (a pressed button, a tween).
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    const bool hidden = o.headless || o.startHidden;
    const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (hidden ? static_cast<Uint32>(SDL_WINDOW_HIDDEN) : 0u);
    window_.reset(SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height,
                                   flags));
    if (!window_) throw SdlError(std::string("cannot open a window: ") + SDL_GetError());
    if (!o.headless) SDL_SetWindowMinimumSize(window_.get(), kMinWidth, kMinHeight);
    // A headless window is shown nowhere: it needs no icon.
    if (!o.headless && !o.icon.empty()) {
        // Content like any picture: read the way every picture is, within the same limits.
        std::string ignored;
        if (SurfacePtr icon = decodePicture(o.icon, 0, 0, ignored)) SDL_SetWindowIcon(window_.get(), icon.get());
    }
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

void Window::show(const std::optional<WindowPlace>& place) {
    // A browser's canvas is as big as its page makes it: there is no place of the window's own to go back to,
    // and no screen to fit.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver != nullptr && std::string_view(driver) == "emscripten") {
        SDL_ShowWindow(window_.get());
        return;
    }
    std::vector<SDL_Rect> displays;
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect r;
        if (SDL_GetDisplayUsableBounds(i, &r) == 0 && r.w > 0 && r.h > 0) displays.push_back(r);
    }
    if (place) {
        const WindowPlace fit = fitPlace(*place, displays);
        SDL_SetWindowSize(window_.get(), fit.width, fit.height);
        SDL_SetWindowPosition(window_.get(), fit.x, fit.y);
        if (fit.fullscreen) toggleFullscreen();
    } else if (const int at = SDL_GetWindowDisplayIndex(window_.get()); at >= 0 && at < static_cast<int>(displays.size())) {
        // A first run: the size it opened at, unless the screen is smaller (a phone's), then centred on it.
        const WindowPlace opened = this->place();
        const WindowPlace fit = fitPlace(opened, {displays[static_cast<std::size_t>(at)]});
        if (fit.width != opened.width || fit.height != opened.height) {
            SDL_SetWindowSize(window_.get(), fit.width, fit.height);
            const int centred = static_cast<int>(SDL_WINDOWPOS_CENTERED_DISPLAY(static_cast<unsigned>(at)));
            SDL_SetWindowPosition(window_.get(), centred, centred);
        }
    }
    SDL_ShowWindow(window_.get());
}

bool Window::fullscreen() const {
    return (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void Window::toggleFullscreen() {
    if (fullscreen()) {
        SDL_SetWindowFullscreen(window_.get(), 0);
        if (windowed_) {
            SDL_SetWindowSize(window_.get(), windowed_->width, windowed_->height);
            SDL_SetWindowPosition(window_.get(), windowed_->x, windowed_->y);
        }
        windowed_.reset();
        return;
    }
    // Taken before the switch, since afterwards SDL would report the fullscreen geometry.
    windowed_ = place();
    // The desktop's own mode: no mode switch, so going in and out is instant and the letterbox does the rest.
    SDL_SetWindowFullscreen(window_.get(), SDL_WINDOW_FULLSCREEN_DESKTOP);
}

WindowPlace Window::place() const {
    if (fullscreen() && windowed_) {
        WindowPlace p = *windowed_;
        p.fullscreen = true;
        return p;
    }
    WindowPlace p;
    SDL_GetWindowPosition(window_.get(), &p.x, &p.y);
    SDL_GetWindowSize(window_.get(), &p.width, &p.height);
    p.fullscreen = fullscreen();
    return p;
}

bool isFullscreenToggle(const SDL_Event& e) {
    // A held key repeats its event, which would flip the window back and forth.
    if (e.type != SDL_KEYDOWN || e.key.repeat != 0) return false;
    const SDL_Keycode key = e.key.keysym.sym;
    if (key == SDLK_F11) return true;
    return (key == SDLK_RETURN || key == SDLK_KP_ENTER) && (e.key.keysym.mod & KMOD_ALT) != 0;
}

WindowPlace fitPlace(WindowPlace p, const std::vector<SDL_Rect>& displays) {
    p.width = std::max(p.width, Window::kMinWidth);
    p.height = std::max(p.height, Window::kMinHeight);
    if (displays.empty()) return p;
    // The display that shows most of the window holds it. None at all (a display unplugged since): the first
    // display, in its middle.
    const SDL_Rect window{p.x, p.y, p.width, p.height};
    const auto shown = [&window](const SDL_Rect& d) {
        SDL_Rect common;
        return SDL_IntersectRect(&window, &d, &common) == SDL_TRUE ? static_cast<long>(common.w) * common.h : 0L;
    };
    auto holder = std::max_element(displays.begin(), displays.end(),
                                   [&](const SDL_Rect& a, const SDL_Rect& b) { return shown(a) < shown(b); });
    if (shown(*holder) == 0) holder = displays.end();
    const SDL_Rect d = holder != displays.end() ? *holder : displays.front();
    // Too big for it (a window left on a bigger screen, or any window on a phone's): shrunk to fit, both sides by
    // the same factor, so the portrait keeps its shape.
    const int roomW = std::max(d.w, Window::kMinWidth);
    const int roomH = std::max(d.h, Window::kMinHeight);
    if (p.width > roomW || p.height > roomH) {
        if (static_cast<long>(p.width) * roomH > static_cast<long>(p.height) * roomW) {
            p.height = static_cast<int>(static_cast<long>(p.height) * roomW / p.width);
            p.width = roomW;
        } else {
            p.width = static_cast<int>(static_cast<long>(p.width) * roomH / p.height);
            p.height = roomH;
        }
        p.width = std::max(p.width, Window::kMinWidth);
        p.height = std::max(p.height, Window::kMinHeight);
    }
    if (holder == displays.end()) {
        p.x = d.x + (d.w - p.width) / 2;
        p.y = d.y + (d.h - p.height) / 2;
    } else {
        p.x = std::clamp(p.x, d.x, std::max(d.x, d.x + d.w - p.width));
        p.y = std::clamp(p.y, d.y, std::max(d.y, d.y + d.h - p.height));
    }
    return p;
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
    // Avoids dividing by zero; otherwise 540 units drawn with 1080 pixels give 2.0.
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
        // Sets the alpha byte alone: 0x80336699 becomes 0xFF336699.
        for (int x = 0; x < shot->w; ++x) row[x] |= 0xFF000000u;
    }
    return savePngFile(shot.get(), file);
}

}  // namespace kq::sdl
