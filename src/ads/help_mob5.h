#pragma once

#include "ads/rewarded_video_reward.h"
#include "quiz/kavren_question.h"

namespace kavren {

// The text quiz's continue video. It keeps no flag: every reward its ad earns continues the run.
class HelpMob5 final : public RewardedVideoReward {
public:
    KavrenQuestion* animee = nullptr;

    HelpMob5() : RewardedVideoReward(Press::DirectWithoutFlag) {}

protected:
    void grant() override { animee->startContinueAds(); }
};

}  // namespace kavren
