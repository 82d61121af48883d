#include "platform/rect_layout.h"

namespace kq {

Placement place(const RectLayout& l, const Placement& parent) {
    const Rect& p = parent.local;
    // Anchor box inside the parent's local rectangle.
    const float ax0 = p.x + p.w * l.anchorMin.x;
    const float ay0 = p.y + p.h * l.anchorMin.y;
    const float ax1 = p.x + p.w * l.anchorMax.x;
    const float ay1 = p.y + p.h * l.anchorMax.y;
    const float w = (ax1 - ax0) + l.size.x;
    const float h = (ay1 - ay0) + l.size.y;
    // The pivot's resting point is the same fraction of the anchor box, then the anchored position moves it.
    const float px = ax0 + (ax1 - ax0) * l.pivot.x + l.anchoredPosition.x;
    const float py = ay0 + (ay1 - ay0) * l.pivot.y + l.anchoredPosition.y;

    Placement out;
    out.local = {-l.pivot.x * w, -l.pivot.y * h, w, h};
    out.origin = {parent.origin.x + px * parent.scale.x, parent.origin.y + py * parent.scale.y};
    out.scale = {parent.scale.x * l.localScale.x, parent.scale.y * l.localScale.y};
    return out;
}

}  // namespace kq
