#pragma once

#include "platform/assets.h"
#include "platform/component.h"
#include "platform/sequence.h"

namespace kavren {

// Four quick rank sounds, for the rank-up.
class SwoshhRAnk : public kq::Component {
public:
    const kq::SoundClip* rankSound = nullptr;

    void SwhoshGo();

private:
    kq::Sequence goooo();
};

}  // namespace kavren
