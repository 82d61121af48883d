#pragma once

#include <vector>

#include "platform/assets.h"
#include "platform/component.h"
#include "platform/image.h"
#include "platform/sequence.h"

namespace kavren {

// Cycles an image through its sprites for as long as the screen lives. Hidden, it stops where it was (so a hidden
// menu does not wake the frame loop), and it goes on from there on the first frame it is shown.
class fireAnim : public kq::Component {
public:
    std::vector<const kq::Sprite*> sprites;  // the frames, in order
    float animationSpeed = 0.1f;             // seconds each frame stays
    kq::Image* imageee = nullptr;

    void onStart() override;
    void onFrame() override;

private:
    kq::Sequence nukeMethod();
    std::size_t index_ = 0;  // the frame on show
};

}  // namespace kavren
