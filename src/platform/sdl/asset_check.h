#pragma once

#include <string>

#include "platform/assets.h"

namespace kq::sdl {

// Decodes every picture, sound and font a loaded scene refers to (and the default font), in that order. Returns
// an empty string when all decode, else one line naming the first file that does not and why. Needs SdlLibrary.
std::string findUndecodable(const Assets& assets);

}  // namespace kq::sdl
