#pragma once

#include <optional>

#include "platform/sdl/window.h"
#include "platform/services.h"

namespace kavren::app {

// The window's place between runs, kept in the game's own store under keys of the desktop build's own (the
// game's keys are in content/keys.h; these never reach a phone, which has no window to place).
namespace windowKeys {
inline constexpr const char* X = "WindowX";
inline constexpr const char* Y = "WindowY";
inline constexpr const char* Width = "WindowWidth";
inline constexpr const char* Height = "WindowHeight";
inline constexpr const char* Fullscreen = "WindowFullscreen";  // 1 fullscreen, 0 in a window
}  // namespace windowKeys

// Nothing on a first run (no width stored).
std::optional<kq::sdl::WindowPlace> rememberedPlace(kq::PreferenceStore& store);

// Writes only what changed, so a run that never moved the window costs no write.
void rememberPlace(kq::PreferenceStore& store, const kq::sdl::WindowPlace& place);

}  // namespace kavren::app
