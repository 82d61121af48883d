#pragma once

#include "ads/rewarded_video_reward.h"
#include "modes/victory_game.h"

namespace kavren {

// The extra modes' continue video: the lost run goes on.
class HelpMob10 final : public RewardedVideoReward {
public:
    VictoryGame* animee = nullptr;

    HelpMob10() : RewardedVideoReward(Press::Direct) {}

protected:
    void grant() override { animee->Continue(); }
};

}  // namespace kavren
