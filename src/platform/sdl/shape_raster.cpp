/*
 * Computes smooth-edged shapes in software, pixel by pixel. The distance from a pixel's centre to
 * the outline becomes a coverage from 0 to 1, taken once for the outer shape and once for the
 * shape inside the border. One entry point paints a new surface with fill and border, or just a
 * slice of the shape; the other cuts and borders an existing picture in place. Both write straight
 * alpha and keep no state between calls.
 */
#include "platform/sdl/shape_raster.h"

#include <algorithm>
#include <cmath>

namespace kq::sdl {

namespace {

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// Distance from the outline, negative inside (a rounded box; radius 0 is a plain box).
float roundedDistance(float x, float y, float w, float h, float r) {
    // A radius past half the short side would make the straight parts negative: 100 × 40 with
    // radius 30 uses 20.
    r = std::clamp(r, 0.0f, std::min(w, h) * 0.5f);
    // abs() folds the four corners into one. For a 20 × 20 box with r = 5, the point (1, 1) gives
    // qx = qy = 4, and sqrt(32) - 5 puts it about 0.66 outside.
    const float qx = std::abs(x - w * 0.5f) - (w * 0.5f - r);
    const float qy = std::abs(y - h * 0.5f) - (h * 0.5f - r);
    const float ox = std::max(qx, 0.0f);
    const float oy = std::max(qy, 0.0f);
    // The root measures points beyond a corner's centre; the min() term counts only when both q
    // are negative, deep inside.
    return std::sqrt(sumOfProducts(ox, ox, oy, oy)) + std::min(std::max(qx, qy), 0.0f) - r;
}

// A close estimate of the distance from an ellipse's outline: its implicit value over its gradient.
float ellipseDistance(float x, float y, float w, float h) {
    const float a = w * 0.5f;
    const float b = h * 0.5f;
    // A flat ellipse has no inside: a distance of 1 comes out as zero coverage.
    if (a <= 0.0f || b <= 0.0f) return 1.0f;
    const float px = x - a;
    const float py = y - b;
    // k0 is 1 on the outline and k1 is the gradient's part. For a circle of diameter 20 at (18,
    // 10), k0 = 0.8 and k1 = 0.08, giving -2: two pixels inside.
    const float k0 = std::sqrt((px * px) / (a * a) + (py * py) / (b * b));
    const float k1 = std::sqrt((px * px) / (a * a * a * a) + (py * py) / (b * b * b * b));
    if (k1 <= 0.0f) return -std::min(a, b);  // the very centre
    return k0 * (k0 - 1.0f) / k1;
}

// Clamps each channel, as a colour divided by its alpha can land a hair above 1 and would spill
// into the next byte.
Uint32 pack(float r, float g, float b, float a) {
    auto byte = [](float v) { return static_cast<Uint32>(std::lround(clamp01(v) * 255.0f)); };
    return (byte(a) << 24) | (byte(r) << 16) | (byte(g) << 8) | byte(b);
}

// The pixel at (x, y): fill where the inner shape covers, border in the ring between outline and inner shape.
struct Outline {
    // A reference, so the style must outlive this; w and h are the whole shape's, even when a
    // slice is drawn.
    const ShapeStyle& s;
    float w;
    float h;
    float fillCover(float x, float y) const {
        return shapeCoverage(s.shape, x, y, w, h, static_cast<float>(s.radius), static_cast<float>(s.border));
    }
    float outerCover(float x, float y) const {
        return shapeCoverage(s.shape, x, y, w, h, static_cast<float>(s.radius));
    }
};

}  // namespace

// Coverage falls along a ramp one pixel wide: 1 at half a pixel inside the outline, 0.5 on it, 0
// at half a pixel outside. An inset that uses up the whole shape gives 0, which leaves the pixel
// to the border.
float shapeCoverage(Image::Shape shape, float x, float y, float w, float h, float radius, float inset) {
    const float iw = w - 2.0f * inset;
    const float ih = h - 2.0f * inset;
    if (iw <= 0.0f || ih <= 0.0f) return 0.0f;
    const float lx = x - inset;
    const float ly = y - inset;
    float d = 0.0f;
    switch (shape) {
        case Image::Shape::Rect: d = roundedDistance(lx, ly, iw, ih, 0.0f); break;
        // The radius shrinks with the inset so both curves keep one centre: radius 12 and inset 3
        // give 9, and an inset past the radius gives square inner corners.
        case Image::Shape::Rounded: d = roundedDistance(lx, ly, iw, ih, std::max(radius - inset, 0.0f)); break;
        case Image::Shape::Ellipse: d = ellipseDistance(lx, ly, iw, ih); break;
    }
    return clamp01(0.5f - d);
}

// (x0, y0) is where the rw × rh slice starts within the w × h shape. Returns null when no surface
// can be made.
SurfacePtr rasterShape(const ShapeStyle& style, int w, int h, int x0, int y0, int rw, int rh) {
    SurfacePtr out = makeSurface(std::max(rw, 1), std::max(rh, 1));
    if (!out) return nullptr;
    const Outline p{style, static_cast<float>(w), static_cast<float>(h)};
    const bool bordered = style.border > 0 && style.borderColor.a > 0.0f;
    for (int y = 0; y < rh; ++y) {
        Uint32* row = pixelRow(out.get(), y);
        for (int x = 0; x < rw; ++x) {
            const float cx = static_cast<float>(x0 + x) + 0.5f;
            const float cy = static_cast<float>(y0 + y) + 0.5f;
            const float outer = p.outerCover(cx, cy);
            if (!bordered) {
                // Coverage goes into alpha alone; the colour stays whole up to the edge, so a
                // white shape can be tinted later.
                row[x] = pack(style.fill.r, style.fill.g, style.fill.b, style.fill.a * outer);
                continue;
            }
            // Weigh fill and border by how much of the pixel each covers, so their meeting line has no seam.
            const float inner = p.fillCover(cx, cy);
            // The two coverages are worked out separately, so their difference could dip below
            // zero.
            const float ring = std::max(outer - inner, 0.0f);
            // (sumOfProducts: the same edge pixels on every processor)
            const float fa = style.fill.a * inner;
            const float ba = style.borderColor.a * ring;
            const float a = sumOfProducts(style.fill.a, inner, style.borderColor.a, ring);
            // Nothing covers this pixel, and the division below needs a positive alpha.
            if (a <= 0.0f) {
                row[x] = 0;
                continue;
            }
            const Color& f = style.fill;
            const Color& b = style.borderColor;
            // Dividing by a returns to straight alpha. With opaque colours, inner 0.25 and ring
            // 0.75, the pixel is a quarter fill and three quarters border at full alpha; with
            // inner 0 and ring 0.5 it is pure border colour at half alpha.
            row[x] = pack(sumOfProducts(f.r, fa, b.r, ba) / a, sumOfProducts(f.g, fa, b.g, ba) / a,
                          sumOfProducts(f.b, fa, b.b, ba) / a, a);
        }
    }
    return out;
}

// Changes the picture itself, reading its pixels as 32-bit ARGB words, so it must come in that
// format.
void frameShape(SDL_Surface* picture, const ShapeStyle& style) {
    if (picture == nullptr) return;
    const float w = static_cast<float>(picture->w);
    const float h = static_cast<float>(picture->h);
    const Outline p{style, w, h};
    const bool bordered = style.border > 0 && style.borderColor.a > 0.0f;
    const bool cut = style.shape != Image::Shape::Rect;
    if (!bordered && !cut) return;
    const Color& bc = style.borderColor;
    for (int y = 0; y < picture->h; ++y) {
        Uint32* row = pixelRow(picture, y);
        for (int x = 0; x < picture->w; ++x) {
            const float cx = static_cast<float>(x) + 0.5f;
            const float cy = static_cast<float>(y) + 0.5f;
            // A plain rectangle fills its surface to the edges, so there is nothing to cut.
            const float outer = cut ? p.outerCover(cx, cy) : 1.0f;
            const Uint32 px = row[x];
            float a = static_cast<float>(px >> 24) / 255.0f;
            float r = static_cast<float>((px >> 16) & 0xFF) / 255.0f;
            float g = static_cast<float>((px >> 8) & 0xFF) / 255.0f;
            float b = static_cast<float>(px & 0xFF) / 255.0f;
            if (bordered) {
                // Picture inside the inner shape, border in the ring: two areas of the pixel that never overlap.
                const float inner = p.fillCover(cx, cy);
                const float ring = std::max(outer - inner, 0.0f);
                // The picture's own alpha counts too: its clear parts stay clear inside the
                // border.
                const float pa = a * inner;
                const float ba = bc.a * ring;
                const float oa = sumOfProducts(a, inner, bc.a, ring);
                // At zero alpha the colour is left as it was, which also avoids dividing by zero.
                if (oa > 0.0f) {
                    r = sumOfProducts(r, pa, bc.r, ba) / oa;
                    g = sumOfProducts(g, pa, bc.g, ba) / oa;
                    b = sumOfProducts(b, pa, bc.b, ba) / oa;
                }
                row[x] = pack(r, g, b, oa);
                continue;
            }
            // Only alpha is cut: a pixel at alpha 128 that is half covered ends at 64.
            row[x] = pack(r, g, b, a * outer);
        }
    }
}

}  // namespace kq::sdl
