#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "ads/load_retry.h"
#include "platform/action.h"
#include "platform/ads/ad_unit_sdk.h"
#include "platform/component.h"

namespace kavren {

// What HelpMob and HelpMob1 to HelpMob10 share: one rewarded video of the ad-unit SDK beside a reward button.
// The video loads when the object starts, plays on a press, grants the member's reward when the player has earned
// it, and is replaced by a fresh one that starts loading when it closes. A load that fails is tried again on a
// fresh one after a growing wait, so one start without a network does not leave the button dead for the session.
class RewardedVideoReward : public kq::Component {
public:
    // How a press waits for the video.
    enum class Press {
        Polling,            // keeps checking every 0.2 s and shows it once loaded; kVal set after the show
        Direct,             // shows it if loaded, else ignores the press; kVal set before the show
        DirectWithoutFlag,  // shows it if loaded; every earned reward of the ad grants, there is no kVal
    };

    std::unique_ptr<kq::RewardedAd> rewardedAd;
    // 1 while this component's own video is up; the reward is granted only then.
    std::int32_t kVal = 0;
    // What content adds to the reward, run right after it: the test mode's skip brings back the answers a hint
    // hid, say, with the reward and not with the press.
    std::vector<kq::Action> onReward;
    // Run when a press finds no video loaded, so the player is told why nothing comes (a polling press still
    // waits for one).
    std::vector<kq::Action> onNoVideo;

    void onStart() override { CreateAndLoadRewardedAd(); }

    void UserChoseToWatchAd();
    void CreateAndLoadRewardedAd();
    void HandleRewardedAdLoaded();
    void HandleUserEarnedReward();
    void HandleRewardedAdClosed();

protected:
    explicit RewardedVideoReward(Press press) : press_(press) {}
    // The member's reward: one call on its quiz controller.
    virtual void grant() = 0;

private:
    kq::Sequence AddGo();
    kq::Sequence LoadAgain(std::uint64_t failedAd);

    Press press_;
    std::uint64_t adsMade_ = 0;  // tells a retry whether the ad that failed is still the one held
    LoadRetry retry_;
};

}  // namespace kavren
