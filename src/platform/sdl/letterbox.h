#pragma once

#include "platform/math.h"

namespace kq::sdl {

// A pixel rectangle of the window, y down, as SDL draws.
struct PixelRect {
    float x = 0.0f;
    float y = 0.0f;
    float w = 0.0f;
    float h = 0.0f;
};

// Fits the portrait reference into the window at one uniform scale, centred; what is left over are the bars.
class Letterbox {
public:
    Letterbox() = default;
    Letterbox(Vec2 reference, int pixelWidth, int pixelHeight);

    float scale() const { return scale_; }
    // The reference area inside the window.
    PixelRect viewport() const;
    int pixelWidth() const { return pixelWidth_; }
    int pixelHeight() const { return pixelHeight_; }

    PixelRect toPixels(const Rect& reference) const;
    Vec2 toPixels(Vec2 reference) const;
    Vec2 toReference(Vec2 pixel) const;

private:
    Vec2 reference_{1080.0f, 1920.0f};
    int pixelWidth_ = 1080;
    int pixelHeight_ = 1920;
    float scale_ = 1.0f;
    float offsetX_ = 0.0f;
    float offsetY_ = 0.0f;
};

}  // namespace kq::sdl

namespace kq::sdl {

// Scales pixel rectangles about a centre: a held button drawn slightly smaller, children and all.
struct PixelSqueeze {
    float factor = 1.0f;
    Vec2 centre{};
    PixelRect apply(const PixelRect& r) const {
        if (factor == 1.0f) return r;
        return {mulAdd(r.x - centre.x, factor, centre.x), mulAdd(r.y - centre.y, factor, centre.y), r.w * factor,
                r.h * factor};
    }
};

}  // namespace kq::sdl
