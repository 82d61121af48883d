#pragma once

#include "platform/assets.h"
#include "platform/component.h"

namespace kq {

// A component's audio source: plays clips once, overlapping, under the global listener volume.
class SoundPlayer : public Component {
public:
    float volume = 1.0f;
    void playOnce(const SoundClip* clip, float volumeScale = 1.0f);
};

}  // namespace kq
