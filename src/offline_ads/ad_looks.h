#pragma once

#include <string>

#include "platform/parts_element.h"

namespace kq {

class OfflineAdNetwork;

// The full-screen ad: an opaque night-blue backdrop (it hides the game, and the painter skips what it hides), a
// gold-rimmed card with a character's face, name and a progress bar, a spark running round the card, a title and
// a countdown. It takes every pointer that reaches it, so nothing below it hears a click while it is up; its
// close, skip and link buttons are objects of their own above it.
class AdScreenLook final : public PartsElement {
public:
    // `cardLine` stands under the name on the card.
    AdScreenLook(const Font* font, const std::string& cardLine);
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
    AdBannerLook(OfflineAdNetwork& network, const Font* font, const std::string& line);
    void setFace(const Sprite* face);

    bool takesInput() const override { return true; }
    bool actsOnClick() const override { return true; }
    void clicked() override;

private:
    OfflineAdNetwork& network_;
    Image* face_ = nullptr;
};

}  // namespace kq
