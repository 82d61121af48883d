#pragma once

#include "platform/math.h"

namespace kq {

// Where an object sits inside its parent, in reference units (y up). The anchors are fractions of the parent's
// rectangle; the pivot is a fraction of the object's own; the anchored position moves the pivot away from the
// anchor point; size adds to the anchors' span (with equal anchors it is simply the size).
struct RectLayout {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{};
    Vec2 size{100.0f, 100.0f};
    Vec3 localScale{1.0f, 1.0f, 1.0f};
};

// A rectangle placed in the world: its unscaled local rectangle, and the scale and offset that map local points
// (relative to the pivot) to reference coordinates.
struct Placement {
    Rect local;        // in the object's own units, origin at its pivot
    Vec2 origin;       // world position of the pivot
    Vec2 scale{1, 1};  // accumulated scale of the object and its ancestors
    Rect world() const {
        return {mulAdd(local.x, scale.x, origin.x), mulAdd(local.y, scale.y, origin.y), local.w * scale.x,
                local.h * scale.y};
    }
};

// Places a child inside its parent's placement.
Placement place(const RectLayout& layout, const Placement& parent);

}  // namespace kq
