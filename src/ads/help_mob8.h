#pragma once

#include "ads/rewarded_video_reward.h"
#include "modes/victory_game.h"

namespace kavren {

// The yes/no mode's skip video.
class HelpMob8 final : public RewardedVideoReward {
public:
    VictoryGame* animee = nullptr;

    HelpMob8() : RewardedVideoReward(Press::Direct) {}

protected:
    void grant() override { animee->SkipQuestionYes(); }
};

}  // namespace kavren
