#pragma once

#include "ads/rewarded_video_reward.h"
#include "modes/victory_game.h"

namespace kavren {

// The man/woman mode's skip video.
class HelpMob9 final : public RewardedVideoReward {
public:
    VictoryGame* animee = nullptr;

    HelpMob9() : RewardedVideoReward(Press::Direct) {}

protected:
    void grant() override { animee->SkipQuestionMan(); }
};

}  // namespace kavren
