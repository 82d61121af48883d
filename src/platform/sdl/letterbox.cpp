/*
 * The constructor works out one scale and the bar offsets, and the mappings between reference
 * units and window pixels share them, flipping y.
 */
#include "platform/sdl/letterbox.h"

#include <algorithm>

namespace kq::sdl {

Letterbox::Letterbox(Vec2 reference, int pixelWidth, int pixelHeight)
    : reference_(reference), pixelWidth_(pixelWidth), pixelHeight_(pixelHeight) {
    if (reference_.x <= 0.0f || reference_.y <= 0.0f) reference_ = {1080.0f, 1920.0f};
    // At least one pixel, so scale_ stays above zero and toReference can divide by it.
    const float w = static_cast<float>(std::max(pixelWidth_, 1));
    const float h = static_cast<float>(std::max(pixelHeight_, 1));
    // The smaller ratio fits both ways: 1080 × 1920 in a 1080 × 2400 window gives scale 1 and
    // offsetY_ 240.
    scale_ = std::min(w / reference_.x, h / reference_.y);
    offsetX_ = (w - reference_.x * scale_) * 0.5f;
    offsetY_ = (h - reference_.y * scale_) * 0.5f;
}

PixelRect Letterbox::viewport() const { return toPixels(Rect{0, 0, reference_.x, reference_.y}); }

PixelRect Letterbox::toPixels(const Rect& r) const {
    // The reference grows upwards, the window downwards: the rectangle's top edge is y + h.
    return {offsetX_ + r.x * scale_, offsetY_ + (reference_.y - (r.y + r.h)) * scale_, r.w * scale_, r.h * scale_};
}

Vec2 Letterbox::toPixels(Vec2 p) const { return {offsetX_ + p.x * scale_, offsetY_ + (reference_.y - p.y) * scale_}; }

// Undoes toPixels without clamping: a point in the bars lands outside the reference.
Vec2 Letterbox::toReference(Vec2 p) const {
    return {(p.x - offsetX_) / scale_, reference_.y - (p.y - offsetY_) / scale_};
}

}  // namespace kq::sdl
