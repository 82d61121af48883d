#pragma once

#include "ads/rewarded_video_reward.h"
#include "modes/victory_game.h"

namespace kavren {

// The test mode's hint video: two wrong answers go.
class HelpMob6 final : public RewardedVideoReward {
public:
    VictoryGame* animee = nullptr;

    HelpMob6() : RewardedVideoReward(Press::Direct) {}

protected:
    void grant() override { animee->Help(); }
};

}  // namespace kavren
