#pragma once

#include "platform/registry.h"

namespace kavren {

// The codex screen and its entries, the lose panels that teach, and the texts of our own additions in both
// languages.
void registerCodexTypes(kq::Registry& registry);

}  // namespace kavren
