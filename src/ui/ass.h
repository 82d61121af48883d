#pragma once

#include "platform/component.h"

namespace kavren {

// Does nothing at all; content may put it anywhere.
class ass : public kq::Component {
public:
    void onStart() override {}
    void onFrame() override {}
};

}  // namespace kavren
