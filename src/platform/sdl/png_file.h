#pragma once

#include <SDL2/SDL.h>

#include <filesystem>
#include <string>

namespace kq::sdl {

// Encodes the surface as PNG in memory, then writes it as the whole of `file` (see writeWholeFile): a full
// disk or a folder that cannot be written is an error, and never leaves a partial picture behind.
// Returns an empty string, or what went wrong.
std::string savePngFile(SDL_Surface* surface, const std::filesystem::path& file);

}  // namespace kq::sdl
