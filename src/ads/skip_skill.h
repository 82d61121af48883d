#pragma once

#include <cstdint>

#include "ads/placement_reward.h"
#include "quiz/kavren_game.h"

namespace kavren {

// The picture quiz's skip button: a finished video brings a new question with all four buttons.
class SkipSkill final : public PlacementReward {
public:
    KavrenGame* SkippSkill = nullptr;
    std::int32_t valll2 = 0;

    // Its wait for the default placement is three times the others'.
    SkipSkill() : PlacementReward("Rewarded_Android", 1.5) {}
    using PlacementReward::VVVVv;

protected:
    std::int32_t& requestFlag() override { return valll2; }
    void grant() override { SkippSkill->OnClickPlay(); SkippSkill->ButtosActive(); }
};

}  // namespace kavren
