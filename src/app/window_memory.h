#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/sdl/window.h"
#include "platform/sqlite_store.h"

namespace kavren::app {

// The window's place between runs, in a small file of its own in the user's state folder (not in the progress
// file: the window is the desktop program's, and the game keeps only its own keys there). One line after a
// comment: x y width height fullscreen.

// Nothing on a first run, or from a file that is missing, too big or not one place.
std::optional<kq::sdl::WindowPlace> readPlace(const std::filesystem::path& file);
// Makes the folder and writes the file whole. Empty, or what went wrong.
std::string writePlace(const std::filesystem::path& file, const kq::sdl::WindowPlace& place);

// An older version of the program kept the place in the progress file, under keys of its own: read them once
// (nothing when no width is stored), and take them out once the place is kept elsewhere.
namespace oldWindowKeys {
inline constexpr const char* X = "WindowX";
inline constexpr const char* Y = "WindowY";
inline constexpr const char* Width = "WindowWidth";
inline constexpr const char* Height = "WindowHeight";
inline constexpr const char* Fullscreen = "WindowFullscreen";  // 1 fullscreen, 0 in a window
}  // namespace oldWindowKeys
std::optional<kq::sdl::WindowPlace> oldPlace(kq::SqliteStore& store);
void forgetOldPlace(kq::SqliteStore& store);

}  // namespace kavren::app
