#pragma once

#include "ads/rewarded_video_reward.h"
#include "modes/victory_game.h"

namespace kavren {

// The test mode's skip video.
class HelpMob7 final : public RewardedVideoReward {
public:
    VictoryGame* animee = nullptr;

    HelpMob7() : RewardedVideoReward(Press::Direct) {}

protected:
    void grant() override { animee->SkipQuestion(); }
};

}  // namespace kavren
