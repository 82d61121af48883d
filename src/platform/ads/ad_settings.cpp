/*
 * Fills the settings from the build's identifiers once, on first use.
 */
#include "platform/ads/ad_settings.h"

namespace kq {

const AdSettings& adSettings() {
    static const AdSettings settings{KQ_REWARDED_AD_UNIT, KQ_INTERSTITIAL_AD_UNIT, KQ_ADS_GAME_ID};
    return settings;
}

}  // namespace kq
