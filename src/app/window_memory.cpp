/*
 * Carries the window's position, size and fullscreen flag between runs as integers in the
 * preference store. launch reads them before showing the window and writes them after the loop
 * ends.
 */
#include "app/window_memory.h"

#include <cstdint>

namespace kavren::app {

std::optional<kq::sdl::WindowPlace> rememberedPlace(kq::PreferenceStore& store) {
    kq::sdl::WindowPlace p;
    p.width = store.get(windowKeys::Width);
    p.height = store.get(windowKeys::Height);
    // Only the size decides whether a place was stored, since 0 is also a valid coordinate.
    if (p.width <= 0 || p.height <= 0) return std::nullopt;
    p.x = store.get(windowKeys::X);
    p.y = store.get(windowKeys::Y);
    p.fullscreen = store.get(windowKeys::Fullscreen) == 1;
    return p;
}

void rememberPlace(kq::PreferenceStore& store, const kq::sdl::WindowPlace& p) {
    const auto keep = [&store](const char* key, std::int32_t value) {
        // An absent key reads 0, so a 0 for it is not written and still reads back the same.
        if (store.get(key) != value) store.set(key, value);
    };
    keep(windowKeys::X, p.x);
    keep(windowKeys::Y, p.y);
    keep(windowKeys::Width, p.width);
    keep(windowKeys::Height, p.height);
    keep(windowKeys::Fullscreen, p.fullscreen ? 1 : 0);
}

}  // namespace kavren::app
