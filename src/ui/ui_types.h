#pragma once

#include "platform/registry.h"

namespace kavren {

// The sound switch, the rating link and the decorations.
void registerUiTypes(kq::Registry& registry);

}  // namespace kavren
