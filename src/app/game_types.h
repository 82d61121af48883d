#pragma once

#include "platform/registry.h"

namespace kavren::app {

// Every type content may name: the engine's elements, the records and the game's components.
void registerGameTypes(kq::Registry& registry);

}  // namespace kavren::app
