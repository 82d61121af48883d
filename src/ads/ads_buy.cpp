/*
 * Passes the build's game id to the placement SDK.
 */
#include "ads/ads_buy.h"

#include "ads/ad_settings.h"

namespace kavren {

void AdsBuy::afterRegistering(kq::PlacementAdSdk& sdk) { sdk.initialize(ads::placementGameId, false); }

}  // namespace kavren
