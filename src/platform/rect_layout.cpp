#include "platform/rect_layout.h"

namespace kq {

Placement place(const RectLayout& l, const Placement& parent) {
    const Rect& p = parent.local;
    // Anchor box inside the parent's local rectangle.
    // (mulAdd: the same rectangle on every processor, fused multiply-add or not)
    const float ax0 = mulAdd(p.w, l.anchorMin.x, p.x);
    const float ay0 = mulAdd(p.h, l.anchorMin.y, p.y);
    const float ax1 = mulAdd(p.w, l.anchorMax.x, p.x);
    const float ay1 = mulAdd(p.h, l.anchorMax.y, p.y);
    const float w = (ax1 - ax0) + l.size.x;
    const float h = (ay1 - ay0) + l.size.y;
    // The pivot's resting point is the same fraction of the anchor box, then the anchored position moves it.
    const float px = mulAdd(ax1 - ax0, l.pivot.x, ax0) + l.anchoredPosition.x;
    const float py = mulAdd(ay1 - ay0, l.pivot.y, ay0) + l.anchoredPosition.y;

    Placement out;
    out.local = {-l.pivot.x * w, -l.pivot.y * h, w, h};
    out.origin = {mulAdd(px, parent.scale.x, parent.origin.x), mulAdd(py, parent.scale.y, parent.origin.y)};
    out.scale = {parent.scale.x * l.localScale.x, parent.scale.y * l.localScale.y};
    return out;
}

}  // namespace kq
