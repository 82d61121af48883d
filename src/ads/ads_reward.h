#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "ads/load_retry.h"
#include "platform/ads/ad_unit_sdk.h"
#include "platform/component.h"

namespace kavren {

// The interstitial: shown as soon as the first one has loaded after the object starts, and again whenever
// GameOver runs. Each close destroys it and loads the next, which waits for the next GameOver. A load that fails is
// tried again on a fresh one after a growing wait.
class AdsReward : public kq::Component {
public:
    std::unique_ptr<kq::InterstitialAd> interstitial;
    // How long a start or a GameOver waits for its interstitial, in seconds; 0 waits for as long as it takes. Loads
    // that fail are tried again, so an endless wait would put an ad up in the middle of whatever comes minutes later.
    float waitAtMost = 0.0f;

    void onStart() override;
    // Content binds it to a moment that deserves an interstitial.
    void GameOver();

    void HandleOnAdLoaded();
    void HandleOnAdFailedToLoad(const std::string& message);
    void HandleOnAdOpened();
    void HandleOnAdClosed();
    void HandleOnAdLeavingApplication();

private:
    void RequestInterstitial();
    kq::Sequence AddGo();
    kq::Sequence RequestAgain(std::uint64_t failed);

    std::uint64_t requests_ = 0;  // tells a retry whether the interstitial that failed is still the one held
    LoadRetry retry_;
};

}  // namespace kavren
