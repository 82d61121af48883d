#pragma once

#include "platform/registry.h"

namespace kavren {

// Registers the extra-modes screen's components: VictoryGame and WaitCan.
void registerModesTypes(kq::Registry& registry);

}  // namespace kavren
