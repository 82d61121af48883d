#pragma once

#include "platform/registry.h"

namespace kavren {

// The rank ladder's components: RankSystem, rankPref, SwoshhRAnk.
void registerProgressTypes(kq::Registry& registry);

}  // namespace kavren
