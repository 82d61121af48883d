#pragma once

#include <cstdint>

#include "ads/placement_reward.h"
#include "quiz/kavren_question.h"

namespace kavren {

// The text quiz's skip button: a finished video brings a new question with all four buttons.
class SkipQuestion final : public PlacementReward {
public:
    KavrenQuestion* SkippSkill = nullptr;
    std::int32_t valll2 = 0;

    SkipQuestion() : PlacementReward("Rewarded_Android", 0.5) {}
    using PlacementReward::VVVVv;

protected:
    std::int32_t& requestFlag() override { return valll2; }
    void grant() override { SkippSkill->OnClickPlay(); SkippSkill->ButtosActive(); }
};

}  // namespace kavren
