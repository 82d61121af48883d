#pragma once

#include "platform/registry.h"

namespace kavren {

// The codex screen and its entries, and the texts of our own additions in both languages.
void registerCodexTypes(kq::Registry& registry);

}  // namespace kavren
