#pragma once

#include <cstdint>

#include "ads/placement_reward.h"
#include "platform/object.h"
#include "quiz/kavren_game.h"
#include "quiz/kavren_question.h"

namespace kavren {

// The continue button of the lose panel both quizzes share: a finished video goes on with the run of whichever
// quiz's panel is shown.
class ContinueReward final : public PlacementReward {
public:
    KavrenQuestion* contrrr2 = nullptr;
    KavrenGame* contrrr1 = nullptr;
    kq::Object* CanvasGame = nullptr;
    kq::Object* CanvasQuestion = nullptr;
    std::int32_t valll2 = 0;

    ContinueReward() : PlacementReward("Rewarded_Android", 0.5) {}
    using PlacementReward::VVVVv;

protected:
    std::int32_t& requestFlag() override { return valll2; }
    void grant() override {
        // Each panel is asked on its own: with both shown, both quizzes continue, the picture quiz first.
        if (CanvasGame->shownSelf()) contrrr1->startContinueAds();
        if (CanvasQuestion->shownSelf()) contrrr2->startContinueAds();
    }
};

}  // namespace kavren
