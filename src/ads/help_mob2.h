#pragma once

#include "ads/rewarded_video_reward.h"
#include "platform/object.h"
#include "quiz/kavren_game.h"
#include "quiz/kavren_question.h"

namespace kavren {

// The continue video of the lose panel both quizzes share: whichever quiz's panel is shown goes on with its run.
class HelpMob2 final : public RewardedVideoReward {
public:
    KavrenGame* animee = nullptr;
    KavrenQuestion* animee2 = nullptr;
    kq::Object* Can1 = nullptr;  // the picture quiz's panel
    kq::Object* Can2 = nullptr;  // the text quiz's panel

    HelpMob2() : RewardedVideoReward(Press::Polling) {}

protected:
    void grant() override {
        // Each panel is asked on its own: with both shown, both quizzes continue, the picture quiz first.
        if (Can1->shownSelf()) animee->startContinueAds();
        if (Can2->shownSelf()) animee2->startContinueAds();
    }
};

}  // namespace kavren
