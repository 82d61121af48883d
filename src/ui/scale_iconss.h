#pragma once

#include "platform/component.h"

namespace kavren {

// Enlarges its own object a touch, and puts it back.
class ScaleIconss : public kq::Component {
public:
    void scaleee();
    void scaleeeOff();
};

}  // namespace kavren
