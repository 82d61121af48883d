#pragma once

#include "platform/sdl/sdl_handles.h"

namespace kq::sdl {

// A copy of an ARGB picture at w × h: averaged over each target pixel's footprint when shrinking (so fine
// detail does not sparkle), smoothly interpolated when growing. Alpha is weighed in, so edges keep their colour.
SurfacePtr resample(SDL_Surface* source, int w, int h);

}  // namespace kq::sdl
