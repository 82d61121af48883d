#pragma once

// The ad identifiers are settings of the build (KQ_REWARDED_AD_UNIT, KQ_INTERSTITIAL_AD_UNIT,
// KQ_PLACEMENT_GAME_ID); the defaults are test values that no real network pays for.
#ifndef KQ_REWARDED_AD_UNIT
#define KQ_REWARDED_AD_UNIT "kavren-test-rewarded"
#endif
#ifndef KQ_INTERSTITIAL_AD_UNIT
#define KQ_INTERSTITIAL_AD_UNIT "kavren-test-interstitial"
#endif
#ifndef KQ_PLACEMENT_GAME_ID
#define KQ_PLACEMENT_GAME_ID "kavren-test-game"
#endif

namespace kavren::ads {

inline constexpr const char* rewardedAdUnit = KQ_REWARDED_AD_UNIT;
inline constexpr const char* interstitialAdUnit = KQ_INTERSTITIAL_AD_UNIT;
inline constexpr const char* placementGameId = KQ_PLACEMENT_GAME_ID;

}  // namespace kavren::ads
