#pragma once

#include <string>

#include "platform/assets.h"

namespace kq::sdl {

// Decodes every picture, sound and font a loaded scene refers to (and the default font), in that order, each as
// the game itself reads it: a picture counts as decoded only if the game would draw it. Returns an empty string
// when all decode, else one line naming the first file that does not and why. Needs SdlLibrary.
std::string findUndecodable(const Assets& assets);

}  // namespace kq::sdl
