#pragma once

#include <functional>

#include "platform/sdl/sdl_handles.h"

namespace kq::sdl {

// A copy of an ARGB picture at w × h: averaged over each target pixel's footprint when shrinking (so fine
// detail does not sparkle), smoothly interpolated when growing. Alpha is weighed in, so edges keep their colour.
SurfacePtr resample(SDL_Surface* source, int w, int h);

// A picture that comes a row at a time, as a decoder gives it, so that it never has to exist whole.
struct RowSource {
    int w = 0;
    int h = 0;
    Uint32 format = SDL_PIXELFORMAT_RGB888;  // of the rows: 3 or 4 bytes a pixel
    // Row y, valid until the next call. Rows are asked for top to bottom, each at most once; null stops the
    // resampling (the source is damaged) and resample() gives null.
    std::function<const Uint8*(int y)> row;
};
// The result goes out a row at a time too: `target(y)` says where row y (w ARGB words) is to be written, asked
// for top to bottom; a row is complete when the next is asked for, the last one when resample returns. False
// when the source stopped.
bool resample(const RowSource& source, int w, int h, const std::function<Uint32*(int y)>& target);

}  // namespace kq::sdl
