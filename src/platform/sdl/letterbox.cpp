#include "platform/sdl/letterbox.h"

#include <algorithm>

namespace kq::sdl {

Letterbox::Letterbox(Vec2 reference, int pixelWidth, int pixelHeight)
    : reference_(reference), pixelWidth_(pixelWidth), pixelHeight_(pixelHeight) {
    if (reference_.x <= 0.0f || reference_.y <= 0.0f) reference_ = {1080.0f, 1920.0f};
    // In double, where the products of these sizes are exact: the side the reference fills has no offset at all
    // (not a rounding error's worth to either side), on whichever processor.
    const double w = std::max(pixelWidth_, 1);
    const double h = std::max(pixelHeight_, 1);
    const double rx = reference_.x;
    const double ry = reference_.y;
    if (w * ry <= h * rx) {  // the window is the narrower: bars above and below
        scale_ = static_cast<float>(w / rx);
        offsetY_ = static_cast<float>((h * rx - ry * w) / (2.0 * rx));
    } else {
        scale_ = static_cast<float>(h / ry);
        offsetX_ = static_cast<float>((w * ry - rx * h) / (2.0 * ry));
    }
}

PixelRect Letterbox::viewport() const { return toPixels(Rect{0, 0, reference_.x, reference_.y}); }

PixelRect Letterbox::toPixels(const Rect& r) const {
    // The reference grows upwards, the window downwards: the rectangle's top edge is y + h.
    return {mulAdd(r.x, scale_, offsetX_), mulAdd(reference_.y - (r.y + r.h), scale_, offsetY_), r.w * scale_,
            r.h * scale_};
}

Vec2 Letterbox::toPixels(Vec2 p) const {
    return {mulAdd(p.x, scale_, offsetX_), mulAdd(reference_.y - p.y, scale_, offsetY_)};
}

// Undoes toPixels without clamping: a point in the bars lands outside the reference.
Vec2 Letterbox::toReference(Vec2 p) const {
    return {(p.x - offsetX_) / scale_, reference_.y - (p.y - offsetY_) / scale_};
}

}  // namespace kq::sdl
