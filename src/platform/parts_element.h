#pragma once

#include <memory>
#include <vector>

#include "platform/element.h"
#include "platform/image.h"
#include "platform/label.h"

namespace kq {

// An element drawn from a few pictures and texts of its own, each laid out inside the element's rectangle or
// inside an earlier part, and drawn in the order they were added.
class PartsElement : public Element {
public:
    void draw(Canvas& canvas, const DrawState& state) const override;

protected:
    // `parent` is the index of an earlier part, or -1 for the element's own rectangle. A text shrinks to fit down
    // to 0.6 of its size.
    Image& addImage(RectLayout at, int parent = -1);
    Label& addText(RectLayout at, const Font* font, float size, int parent = -1);
    int lastPart() const { return static_cast<int>(parts_.size()) - 1; }
    RectLayout& layoutOf(int part) { return parts_[static_cast<std::size_t>(part)].layout; }

private:
    struct Part {
        RectLayout layout;
        int parent = -1;
        std::unique_ptr<Image> image;
        std::unique_ptr<Label> label;
    };
    std::vector<Part> parts_;
};

}  // namespace kq
