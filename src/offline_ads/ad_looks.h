#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/element.h"
#include "platform/image.h"
#include "platform/label.h"

namespace kq {

class OfflineAdNetwork;

// An element drawn from a few pictures and texts of its own, each laid out inside the element's rectangle or
// inside an earlier part, and drawn in the order they were added.
class PartsElement : public Element {
public:
    void draw(Canvas& canvas, const DrawState& state) const override;

protected:
    // `parent` is the index of an earlier part, or -1 for the element's own rectangle.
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

// The full-screen ad: an opaque night-blue backdrop (it hides the game, and the painter skips what it hides), a
// gold-rimmed card with a character's face, name and a progress bar, a spark running round the card, a title and
// a countdown. It takes every pointer that reaches it, so nothing below it hears a click while it is up; its
// close, skip and link buttons are objects of their own above it.
class AdScreenLook final : public PartsElement {
public:
    explicit AdScreenLook(const Font* font);
    bool takesInput() const override { return true; }

    struct Frame {
        std::string title;
        std::string countdown;
        const Sprite* face = nullptr;
        std::string name;
        float progress = 0.0f;  // 0..1
        float sparkLaps = 0.0f;  // how far the spark has gone round the card
    };
    void show(const Frame& frame);

    const Label& title() const { return *title_; }
    const Label& countdown() const { return *countdown_; }
    const Label& name() const { return *name_; }
    const Image& face() const { return *face_; }
    float progress() const { return progress_; }

private:
    Label* title_ = nullptr;
    Label* countdown_ = nullptr;
    Label* name_ = nullptr;
    Image* face_ = nullptr;
    int card_ = -1;
    int fill_ = -1;
    int spark_ = -1;
    float progress_ = 0.0f;
};

// The banner: a gold-rimmed strip with a face and a line of text. A click on it is the banner's clicked callback.
class AdBannerLook final : public PartsElement {
public:
    AdBannerLook(OfflineAdNetwork& network, const Font* font);
    void setFace(const Sprite* face);

    bool takesInput() const override { return true; }
    bool actsOnClick() const override { return true; }
    void clicked() override;

private:
    OfflineAdNetwork& network_;
    Image* face_ = nullptr;
};

}  // namespace kq
