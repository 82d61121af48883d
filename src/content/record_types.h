#pragma once

#include "platform/registry.h"

namespace kavren {

// Registers the seven question records and the rank ladder's, so their banks can be read.
void registerRecordTypes(kq::Registry& registry);

}  // namespace kavren
