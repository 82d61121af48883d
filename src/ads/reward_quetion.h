#pragma once

#include <cstdint>

#include "ads/placement_reward.h"
#include "quiz/kavren_question.h"

namespace kavren {

// The text quiz's hint button: a finished video hides two wrong answers.
class RewardQuetion final : public PlacementReward {
public:
    KavrenQuestion* HelpSkill = nullptr;
    std::int32_t valll2 = 0;

    RewardQuetion() : PlacementReward("Rewarded_Android", 0.5) {}
    using PlacementReward::VVVVv;

protected:
    std::int32_t& requestFlag() override { return valll2; }
    void grant() override { HelpSkill->Help(); }
};

}  // namespace kavren
