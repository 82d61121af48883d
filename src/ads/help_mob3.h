#pragma once

#include "ads/rewarded_video_reward.h"
#include "quiz/kavren_question.h"

namespace kavren {

// The text quiz's hint video: two wrong answers go.
class HelpMob3 final : public RewardedVideoReward {
public:
    KavrenQuestion* animee = nullptr;

    HelpMob3() : RewardedVideoReward(Press::Polling) {}

protected:
    void grant() override { animee->Help(); }
};

}  // namespace kavren
