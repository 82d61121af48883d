#pragma once

#include <cstdint>
#include <vector>

#include "platform/assets.h"
#include "platform/component.h"
#include "platform/object.h"
#include "platform/sequence.h"

namespace kavren {

// Keeps showing and hiding random points of a list, with a soft repeating sound.
class SpawnPontss : public kq::Component {
public:
    std::vector<kq::Object*> points;  // unfilled slots are null
    const kq::SoundClip* sounddd = nullptr;

    void onStart() override;

private:
    kq::Sequence spawnss();
    kq::Sequence SoundSpawn();
    kq::Object* drawPoint();
};

}  // namespace kavren
