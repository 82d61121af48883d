#pragma once

#include "ads/rewarded_video_reward.h"
#include "quiz/kavren_game.h"

namespace kavren {

// The picture quiz's skip video: a new question and all four buttons back (the two steps of a skip).
class HelpMob1 final : public RewardedVideoReward {
public:
    KavrenGame* animee = nullptr;

    HelpMob1() : RewardedVideoReward(Press::Polling) {}

protected:
    void grant() override { animee->OnClickPlay(); animee->ButtosActive(); }
};

}  // namespace kavren
