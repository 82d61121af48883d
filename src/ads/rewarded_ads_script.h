#pragma once

#include <cstdint>

#include "ads/placement_reward.h"
#include "quiz/kavren_game.h"

namespace kavren {

// The picture quiz's hint button: a finished video hides two wrong names.
class RewardedAdsScript final : public PlacementReward {
public:
    KavrenGame* HelpSkill = nullptr;
    std::int32_t valll2 = 0;

    RewardedAdsScript() : PlacementReward("Rewarded_Android", 0.5) {}
    using PlacementReward::VVVVv;

protected:
    std::int32_t& requestFlag() override { return valll2; }
    void grant() override { HelpSkill->Help(); }
};

}  // namespace kavren
