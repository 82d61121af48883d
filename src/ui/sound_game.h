#pragma once

#include <cstdint>

#include "platform/component.h"
#include "platform/image.h"

namespace kavren {

// The sound switch: all game sound on or off through the listener volume, kept under "Soundd".
class soundGame : public kq::Component {
public:
    std::int32_t val = 0;  // the setting last chosen here: 0 on, 1 off
    kq::Image* soundOn = nullptr;   // shown while sound is on
    kq::Image* soundOff = nullptr;  // shown while sound is off

    void onStart() override;
    // Only volume and store change; the buttons swap the two images themselves.
    void SoundOn();
    void SoundOff();
};

}  // namespace kavren
