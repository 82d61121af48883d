#pragma once

#include "ads/rewarded_video_reward.h"
#include "quiz/kavren_question.h"

namespace kavren {

// The text quiz's skip video: a new question and all four buttons back (the two steps of a skip).
class HelpMob4 final : public RewardedVideoReward {
public:
    KavrenQuestion* animee = nullptr;

    HelpMob4() : RewardedVideoReward(Press::Polling) {}

protected:
    void grant() override { animee->OnClickPlay(); animee->ButtosActive(); }
};

}  // namespace kavren
