#pragma once

#include <memory>
#include <string>

#include "platform/ads/ad_unit_sdk.h"
#include "platform/component.h"

namespace kavren {

// The interstitial: shown as soon as the first one has loaded after the object starts, and again whenever
// GameOver runs. Each close destroys it and loads the next, which waits for the next GameOver.
class AdsReward : public kq::Component {
public:
    std::unique_ptr<kq::InterstitialAd> interstitial;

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
};

}  // namespace kavren
