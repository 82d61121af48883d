/*
 * Polls for a ready placement every half second, then shows one video or gives up at the time
 * limit.
 */
#include "ads/rewarded_ads_button.h"

#include "platform/ads/placement_ad_sdk.h"
#include "platform/scene.h"
#include "platform/services.h"

namespace kavren {

kq::Sequence RewardedAdsButton::ShowVideo() {
    const double started = scene().clock().now();
    for (;;) {
        kq::PlacementAdSdk* sdk = services().placementAds;
        // It waits for its own placement but always shows "rewardedVideo".
        if (sdk != nullptr && sdk->isReady(placementId)) {
            sdk->show("rewardedVideo");
            co_return;
        }
        // Tested after readiness, so the last look can still show a video: a limit of 1.2 ends
        // near 1.5 s.
        if (waitAtMost > 0.0f && scene().clock().now() - started >= double{waitAtMost}) co_return;
        co_await kq::seconds(0.5);
    }
}

}  // namespace kavren
