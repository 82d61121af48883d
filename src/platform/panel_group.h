#pragma once

#include "platform/component.h"

namespace kq {

// Decides for a panel and everything on it whether they catch pointer input, and fades them together.
class PanelGroup : public Component {
public:
    bool catchesInput = true;
    float alpha = 1.0f;
};

}  // namespace kq
