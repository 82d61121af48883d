#pragma once

#include "platform/registry.h"

namespace kavren {

// The codex screen and its entries, the lose panels that teach, the rank-up panel's badge and name, and the
// texts of our own additions in both languages.
void registerCodexTypes(kq::Registry& registry);

}  // namespace kavren
