#pragma once

#include "platform/registry.h"

namespace kavren {

// Registers the seven record types so question banks can be read.
void registerRecordTypes(kq::Registry& registry);

}  // namespace kavren
