#pragma once

#include "ads/rewarded_video_reward.h"
#include "quiz/kavren_game.h"

namespace kavren {

// The picture quiz's hint video: two wrong names go.
class HelpMob final : public RewardedVideoReward {
public:
    KavrenGame* animee = nullptr;

    HelpMob() : RewardedVideoReward(Press::Polling) {}

protected:
    void grant() override { animee->Help(); }
};

}  // namespace kavren
