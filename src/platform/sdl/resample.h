#pragma once

#include "platform/sdl/sdl_handles.h"

namespace kq::sdl {

// A straight-alpha copy at w × h of a premultiplied ARGB picture (an opaque one is its own), by SDL's own linear
// stretch: halved two by two pixels while still twice the size or more (so a big shrink takes in every pixel and
// fine detail does not sparkle), then stretched the rest of the way. Premultiplied, see-through pixels lend no
// colour to the edges beside them. Null when it cannot be made.
SurfacePtr resample(SDL_Surface* premultiplied, int w, int h);

// Colours scaled by alpha, in place, rounded down as SDL's own premultiplying does; and back.
void premultiply(SDL_Surface* argb);
void unpremultiply(SDL_Surface* argb);

// Whether every pixel of an ARGB picture is fully opaque.
bool fullyOpaque(SDL_Surface* argb);

}  // namespace kq::sdl
