/*
 * Builds an element out of owned pictures and texts and draws them in the order added. Each part's
 * rectangle comes from the element's placement or an earlier part's, worked out afresh on every
 * draw.
 */
#include "platform/parts_element.h"

namespace kq {

Image& PartsElement::addImage(RectLayout layout, int parent) {
    Part p;
    p.layout = layout;
    p.parent = parent;
    p.image = std::make_unique<Image>();
    p.image->catchesInput = false;
    parts_.push_back(std::move(p));
    // The part lives on the heap, so this reference outlasts later growth of parts_.
    return *parts_.back().image;
}

Label& PartsElement::addText(RectLayout layout, const Font* font, float size, int parent) {
    Part p;
    p.layout = layout;
    p.parent = parent;
    p.label = std::make_unique<Label>();
    p.label->setFont(font);
    p.label->fontSize = size;
    p.label->minFontSize = size * 0.6f;
    parts_.push_back(std::move(p));
    return *parts_.back().label;
}

void PartsElement::draw(Canvas& canvas, const DrawState& state) const {
    // Parts are few and their parents come first, so each placement is worked out once, in order.
    std::vector<Placement> placed;
    placed.reserve(parts_.size());
    for (const auto& p : parts_) {
        // A parent index must be below the part's own: part 2 may name 0 or 1, whose placements
        // are already in the list.
        const Placement& parent = p.parent < 0 ? state.placement : placed[static_cast<std::size_t>(p.parent)];
        placed.push_back(place(p.layout, parent));
        DrawState s = state;
        s.placement = placed.back();
        if (p.image) p.image->draw(canvas, s);
        if (p.label) p.label->draw(canvas, s);
    }
}

}  // namespace kq
