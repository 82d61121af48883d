#pragma once

#include "platform/registry.h"

namespace kavren {

// Registers the interface language component, so the settings screen can carry it, and its words.
void registerLangTypes(kq::Registry& registry);

}  // namespace kavren
