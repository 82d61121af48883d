#pragma once

#include "platform/component.h"
#include "platform/image.h"
#include "platform/label.h"

namespace kavren {

class RankSystem;

// Dresses the rank-up celebration with the rank it celebrates: the badge and the name of the highest rank the
// ladder shows as reached (the first one while none is). It reads the ladder and changes nothing of it.
class RankUpShow : public kq::Component {
public:
    RankSystem* ranks = nullptr;
    kq::Image* badge = nullptr;
    kq::Label* title = nullptr;

    void onFrame() override { Dress(); }
    void Dress();
};

}  // namespace kavren
