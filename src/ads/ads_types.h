#pragma once

#include "platform/registry.h"

namespace kavren {

// Registers the reward handlers, the placement reward buttons, the interstitial and the banner.
void registerAdsTypes(kq::Registry& registry);

}  // namespace kavren
