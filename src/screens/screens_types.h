#pragma once

#include "platform/registry.h"

namespace kavren {

// The game's own screens: the codex and its entries, the lose panels that teach, the rank-up panel's badge and
// name, the answers' press gate, and the texts of our own additions in both languages.
void registerScreensTypes(kq::Registry& registry);

}  // namespace kavren
