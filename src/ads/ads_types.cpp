#include "ads/ads_types.h"

#include "ads/ads_buy.h"
#include "ads/ads_reward.h"
#include "ads/banner_placement.h"
#include "ads/reward_members.h"
#include "ads/rewarded_ads_button.h"
#include "platform/button.h"

namespace kavren {

namespace {

// Run-time values and defaults: content may leave them out; the driver and authors read them by name.
const kq::FieldOptions kRunTime{.optional = true};
// A press's flag, which its reward clears again: 0 or 1.
const kq::FieldOptions kFlag{.optional = true, .range = kq::ranges::kFlag};

// What content may add to a rewarded video member.
const kq::FieldOptions kOptional{.optional = true};

// How long an ad nobody asked for may still come up: 0 (no limit) up to an hour.
const kq::FieldOptions kWaitAtMost{.optional = true, .range = {0, 3600}};

// The members that differ only in their target and reward: animee, kVal and the operations.
template <class M>
void rewardHandler(kq::Registry& r, const char* name) {
    r.component<M>(name)
        .field(KQ_MEMBER(M, animee))
        .field(KQ_MEMBER(M, kVal), kFlag)
        .field(KQ_MEMBER(M, onReward), kOptional)
        .field(KQ_MEMBER(M, onNoVideo), kOptional)
        .op(KQ_MEMBER(M, UserChoseToWatchAd))
        .op(KQ_MEMBER(M, CreateAndLoadRewardedAd));
}

// A placement reward button: its own object carries the button it enables and whose clicks set its flag.
template <class M>
kq::Registry::Builder<M> rewardButton(kq::Registry& r, const char* name) {
    auto b = r.component<M>(name);
    b.template needs<kq::Button>()
        .field(KQ_MEMBER(M, myPlacementId), kRunTime)
        .field(KQ_MEMBER(M, onNoVideo), kOptional);
    return b;
}

// A placement button with one target, under the name its design gives the target.
template <class M>
void targetButton(kq::Registry& r, const char* name, const char* targetName) {
    rewardButton<M>(r, name)
        .field(targetName, &M::target)
        .field(KQ_MEMBER(M, valll2), kFlag)
        .op(KQ_MEMBER(M, VVVVv));
}

}  // namespace

void registerAdsTypes(kq::Registry& r) {
    rewardHandler<HelpMob>(r, "HelpMob");
    rewardHandler<HelpMob1>(r, "HelpMob1");
    rewardHandler<HelpMob3>(r, "HelpMob3");
    rewardHandler<HelpMob4>(r, "HelpMob4");
    rewardHandler<HelpMob6>(r, "HelpMob6");
    rewardHandler<HelpMob7>(r, "HelpMob7");
    rewardHandler<HelpMob8>(r, "HelpMob8");
    rewardHandler<HelpMob9>(r, "HelpMob9");
    rewardHandler<HelpMob10>(r, "HelpMob10");
    r.component<HelpMob2>("HelpMob2")
        .field(KQ_MEMBER(HelpMob2, animee))
        .field(KQ_MEMBER(HelpMob2, animee2))
        .field(KQ_MEMBER(HelpMob2, kVal), kFlag)
        .field(KQ_MEMBER(HelpMob2, Can1))
        .field(KQ_MEMBER(HelpMob2, Can2))
        .field(KQ_MEMBER(HelpMob2, onReward), kOptional)
        .field(KQ_MEMBER(HelpMob2, onNoVideo), kOptional)
        .op(KQ_MEMBER(HelpMob2, UserChoseToWatchAd))
        .op(KQ_MEMBER(HelpMob2, CreateAndLoadRewardedAd));
    // No kVal: every reward its ad earns continues the text quiz.
    r.component<HelpMob5>("HelpMob5")
        .field(KQ_MEMBER(HelpMob5, animee))
        .field(KQ_MEMBER(HelpMob5, onReward), kOptional)
        .field(KQ_MEMBER(HelpMob5, onNoVideo), kOptional)
        .op(KQ_MEMBER(HelpMob5, UserChoseToWatchAd))
        .op(KQ_MEMBER(HelpMob5, CreateAndLoadRewardedAd));

    rewardButton<AdsBuy>(r, "AdsBuy").field(KQ_MEMBER(AdsBuy, contrrr1)).field(KQ_MEMBER(AdsBuy, valll22), kFlag);
    rewardButton<ContinueReward>(r, "ContinueReward")
        .field(KQ_MEMBER(ContinueReward, contrrr2))
        .field(KQ_MEMBER(ContinueReward, contrrr1))
        .field(KQ_MEMBER(ContinueReward, CanvasGame))
        .field(KQ_MEMBER(ContinueReward, CanvasQuestion))
        .field(KQ_MEMBER(ContinueReward, valll2), kFlag)
        .op(KQ_MEMBER(ContinueReward, VVVVv));
    targetButton<RewardQuetion>(r, "RewardQuetion", "HelpSkill");
    targetButton<RewardedAdsScript>(r, "RewardedAdsScript", "HelpSkill");
    targetButton<SkipQuestion>(r, "SkipQuestion", "SkippSkill");
    targetButton<SkipSkill>(r, "SkipSkill", "SkippSkill");

    r.component<RewardedAdsButton>("RewardedAdsButton")
        .field(KQ_MEMBER(RewardedAdsButton, placementId), kRunTime)
        .field(KQ_MEMBER(RewardedAdsButton, waitAtMost), kWaitAtMost);

    r.component<AdsReward>("AdsReward").field(KQ_MEMBER(AdsReward, waitAtMost), kWaitAtMost).op(KQ_MEMBER(AdsReward, GameOver));

    using B = bannerPlacement;
    r.component<B>("bannerPlacement")
        .field(KQ_MEMBER(B, _loadBannerButton))
        .field(KQ_MEMBER(B, _showBannerButton))
        .field(KQ_MEMBER(B, _hideBannerButton))
        .choice("_bannerPosition", &B::_bannerPosition,
                {{"topLeft", kq::BannerPosition::TopLeft},
                 {"topCenter", kq::BannerPosition::TopCenter},
                 {"topRight", kq::BannerPosition::TopRight},
                 {"center", kq::BannerPosition::Center},
                 {"bottomLeft", kq::BannerPosition::BottomLeft},
                 {"bottomCenter", kq::BannerPosition::BottomCenter},
                 {"bottomRight", kq::BannerPosition::BottomRight}},
                kRunTime)
        .field(KQ_MEMBER(B, _androidAdUnitId), kRunTime)
        .field(KQ_MEMBER(B, _adUnitId), kRunTime)
        .op(KQ_MEMBER(B, LoadBanner));
}

}  // namespace kavren
