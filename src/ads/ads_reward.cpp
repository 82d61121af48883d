/*
 * Keeps one interstitial loading or ready and shows it from a polling coroutine.
 * RequestInterstitial makes the ad and ties its callbacks to the handlers; a close or a failed
 * load comes back to it for a replacement. AddGo shares only the `interstitial` pointer with that
 * cycle, so a swap needs no signal to whoever waits.
 */
#include "ads/ads_reward.h"

#include "ads/ad_settings.h"
#include "platform/scene.h"
#include "platform/services.h"

namespace kavren {

void AdsReward::onStart() {
    RequestInterstitial();
    run(AddGo());
}

void AdsReward::GameOver() { run(AddGo()); }

void AdsReward::RequestInterstitial() {
    kq::AdUnitSdk* sdk = services().adUnits;
    if (sdk == nullptr) return;  // a scene run without ads
    interstitial = sdk->createInterstitial(ads::interstitialAdUnit);
    interstitial->onLoaded([this] { HandleOnAdLoaded(); });
    interstitial->onFailedToLoad([this](const std::string& m) { HandleOnAdFailedToLoad(m); });
    interstitial->onOpening([this] { HandleOnAdOpened(); });
    interstitial->onClosed([this] { HandleOnAdClosed(); });
    interstitial->onLeavingApplication([this] { HandleOnAdLeavingApplication(); });
    // Counted before the load, so a failure reported during that call already carries this
    // request's number.
    ++requests_;
    interstitial->load(kq::AdRequest{});
}

kq::Sequence AdsReward::AddGo() {
    const double asked = scene().clock().now();
    // Reads `interstitial` afresh at every check: one waiting across a close waits for the new one.
    for (;;) {
        if (interstitial != nullptr && interstitial->isLoaded()) {
            interstitial->show();
            co_return;
        }
        // The moment it was for has passed; the one loading now waits for the next GameOver.
        if (waitAtMost > 0.0f && scene().clock().now() - asked >= double{waitAtMost}) co_return;
        // With waitAtMost at 1, checks fall near 0, 0.3, 0.6, 0.9 and 1.2 s: the wait ends at the
        // fifth, and an ad loaded by then is still shown.
        co_await kq::seconds(0.3);
    }
}

void AdsReward::HandleOnAdLoaded() {
    retry_.reset();
    services().log.line("HandleAdLoaded event received");
}

void AdsReward::HandleOnAdFailedToLoad(const std::string& message) {
    services().log.line("HandleFailedToReceiveAd event received with message: " + message);
    run(RequestAgain(requests_));
}

kq::Sequence AdsReward::RequestAgain(std::uint64_t failed) {
    co_await kq::seconds(retry_.next());
    // If request 2 failed but request 3 was made during the wait, 2 != 3 and the newer ad is left
    // alone.
    if (failed != requests_) co_return;
    interstitial->destroy();
    RequestInterstitial();
}

void AdsReward::HandleOnAdOpened() { services().log.line("HandleAdOpened event received"); }

void AdsReward::HandleOnAdClosed() {
    services().log.line("HandleAdClosed event received");
    interstitial->destroy();
    RequestInterstitial();
}

void AdsReward::HandleOnAdLeavingApplication() { services().log.line("HandleAdLeavingApplication event received"); }

}  // namespace kavren
