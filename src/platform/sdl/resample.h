#pragma once

#include "platform/sdl/sdl_handles.h"

namespace kq::sdl {

// A copy of a straight-alpha ARGB picture at w × h, by SDL's own linear stretch: halved two by two pixels while
// still twice the size or more (so a big shrink takes in every pixel and fine detail does not sparkle), then
// stretched the rest of the way. Alpha is weighed in, so edges keep their colour. Null when it cannot be made.
SurfacePtr resample(SDL_Surface* argb, int w, int h);

// Whether every pixel of an ARGB picture is fully opaque.
bool fullyOpaque(SDL_Surface* argb);

}  // namespace kq::sdl
