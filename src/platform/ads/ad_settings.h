#pragma once

#include <string>

namespace kq {

// The ad identifiers are settings of the build (CMake cache values KQ_REWARDED_AD_UNIT, KQ_INTERSTITIAL_AD_UNIT and
// KQ_ADS_GAME_ID, test values by default). They are handed to the SDKs and go nowhere else: not into the store,
// not into the log.
struct AdSettings {
    std::string rewardedAdUnit;
    std::string interstitialAdUnit;
    std::string gameId;
};

const AdSettings& adSettings();

}  // namespace kq
