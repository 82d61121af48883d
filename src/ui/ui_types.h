#pragma once

#include "platform/registry.h"

namespace kavren {

// The sound switch, the rating link, the decorations and the answer buttons' press gate.
void registerUiTypes(kq::Registry& registry);

}  // namespace kavren
