#include "ads/rewarded_video_reward.h"

#include "ads/ad_settings.h"
#include "platform/object.h"
#include "platform/scene.h"
#include "platform/services.h"

namespace kavren {

namespace {
constexpr double kPollSeconds = 0.2;
}

void RewardedVideoReward::CreateAndLoadRewardedAd() {
    kq::AdUnitSdk* sdk = services().adUnits;
    if (sdk == nullptr) return;  // a scene run without ads
    // The ad is owned here: dropping the old one ends its deliveries, so nothing unsubscribes.
    rewardedAd = sdk->createRewardedAd(ads::rewardedAdUnit);
    rewardedAd->onLoaded([this] { HandleRewardedAdLoaded(); });
    rewardedAd->onEarnedReward([this](const kq::RewardItem&) { HandleUserEarnedReward(); });
    rewardedAd->onClosed([this] { HandleRewardedAdClosed(); });
    const std::uint64_t made = ++adsMade_;
    rewardedAd->onFailedToLoad([this, made](const std::string&) { run(LoadAgain(made)); });
    rewardedAd->load(kq::AdRequest{});
}

void RewardedVideoReward::HandleRewardedAdLoaded() {
    retry_.reset();
    services().log.line("HandleRewardedAdLoaded event received");
}

kq::Sequence RewardedVideoReward::LoadAgain(std::uint64_t failedAd) {
    co_await kq::seconds(retry_.next());
    // Content may have asked for a fresh ad meanwhile; that one is loading on its own.
    if (failedAd == adsMade_) CreateAndLoadRewardedAd();
}

void RewardedVideoReward::UserChoseToWatchAd() {
    if (rewardedAd == nullptr || !rewardedAd->isLoaded()) {
        kq::runActions(onNoVideo);
    }
    switch (press_) {
        case Press::Polling:
            run(AddGo());
            return;
        case Press::Direct:
            if (rewardedAd != nullptr && rewardedAd->isLoaded()) {
                kVal = 1;
                rewardedAd->show();
            }
            return;
        case Press::DirectWithoutFlag:
            if (rewardedAd != nullptr && rewardedAd->isLoaded()) rewardedAd->show();
            return;
    }
}

kq::Sequence RewardedVideoReward::AddGo() {
    // Reads rewardedAd afresh at every check: a close may have replaced it meanwhile.
    for (;;) {
        // The player has left the button's screen: the press is over, and no video comes up over another one.
        if (!object().shownInTree()) co_return;
        if (rewardedAd != nullptr && rewardedAd->isLoaded()) {
            rewardedAd->show();
            kVal = 1;
            co_return;
        }
        co_await kq::seconds(kPollSeconds);
    }
}

void RewardedVideoReward::HandleUserEarnedReward() {
    // The reward item's type and amount are the network's; every member's reward is its own.
    if (press_ != Press::DirectWithoutFlag && kVal != 1) return;
    grant();
    kq::runActions(onReward);
}

void RewardedVideoReward::HandleRewardedAdClosed() {
    CreateAndLoadRewardedAd();
    if (press_ != Press::DirectWithoutFlag) kVal = 0;
}

}  // namespace kavren
