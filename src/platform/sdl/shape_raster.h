#pragma once

#include "platform/image.h"
#include "platform/math.h"
#include "platform/sdl/sdl_handles.h"

namespace kq::sdl {

// How a plain shape, or the frame around a picture, is filled and bordered, in whole pixels.
struct ShapeStyle {
    Image::Shape shape = Image::Shape::Rect;
    int radius = 0;  // corner radius, for Rounded
    int border = 0;  // border width inside the outline
    Color fill{1, 1, 1, 1};
    Color borderColor{0, 0, 0, 0};
};

// How much of the pixel whose centre is (x, y) lies inside the shape of size w × h shrunk by `inset` on every
// side, 0 to 1, with the edge blended over one pixel so outlines look smooth.
float shapeCoverage(Image::Shape shape, float x, float y, float w, float h, float radius, float inset = 0.0f);

// Paints the region (x0, y0, rw, rh) of a w × h shape into a fresh surface of rw × rh: fill inside the border,
// border colour on it, both anti-aliased, straight alpha. Null when the surface cannot be made.
SurfacePtr rasterShape(const ShapeStyle& style, int w, int h, int x0, int y0, int rw, int rh);

// Cuts `picture` (w × h, straight alpha) to the style's outline and lays its border over it, in place.
void frameShape(SDL_Surface* picture, const ShapeStyle& style);

}  // namespace kq::sdl
