#pragma once

#include <vector>

#include "platform/assets.h"
#include "platform/component.h"
#include "platform/image.h"
#include "platform/sequence.h"

namespace kavren {

// Cycles an image through its sprites for as long as the screen lives.
class fireAnim : public kq::Component {
public:
    std::vector<const kq::Sprite*> sprites;  // the frames, in order
    float animationSpeed = 0.1f;             // seconds each frame stays
    kq::Image* imageee = nullptr;

    void onStart() override;

private:
    kq::Sequence nukeMethod();
};

}  // namespace kavren
