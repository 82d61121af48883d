#pragma once

#include "platform/assets.h"
#include "platform/component.h"
#include "platform/object.h"

namespace kavren {

// Plays, on the object's own clip player, the clip named by `clip`. Two names for one behaviour, so one
// object can carry one of each and content can call them apart.
class AnimPlay : public kq::Component {
public:
    const kq::Clip* clip = nullptr;
    void AnimPlayyy();
};

class AnimPlay1 : public kq::Component {
public:
    const kq::Clip* clip = nullptr;
    void AnimPlayyy();
};

}  // namespace kavren
