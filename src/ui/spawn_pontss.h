#pragma once

#include <cstdint>
#include <vector>

#include "platform/assets.h"
#include "platform/component.h"
#include "platform/object.h"
#include "platform/sequence.h"

namespace kavren {

// Keeps showing and hiding random points of a list, with a soft repeating sound, while its object is on screen.
// Hidden, it stops (so a hidden menu neither wakes the frame loop nor draws from the game's random numbers), and
// it starts again on the first frame it is shown.
class SpawnPontss : public kq::Component {
public:
    std::vector<kq::Object*> points;  // unfilled slots are null
    const kq::SoundClip* sounddd = nullptr;

    void onStart() override;
    void onFrame() override;

private:
    void start();
    bool sparking_ = false;   // the points' sequence is running
    bool crackling_ = false;  // the sound's sequence is running
    kq::Sequence spawnss();
    kq::Sequence SoundSpawn();
    kq::Object* drawPoint();
};

}  // namespace kavren
