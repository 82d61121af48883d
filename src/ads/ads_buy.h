#pragma once

#include <cstdint>

#include "ads/placement_reward.h"
#include "quiz/kavren_game.h"

namespace kavren {

// The "+50 coins" video button of the picture quiz. It is also the one component that initialises the placement
// SDK: without it started, no placement ever becomes ready.
class AdsBuy final : public PlacementReward {
public:
    KavrenGame* contrrr1 = nullptr;
    std::int32_t valll22 = 0;

    AdsBuy() : PlacementReward("rewardedVideo", 0.0) {}

protected:
    std::int32_t& requestFlag() override { return valll22; }
    void grant() override { contrrr1->MoneyBuy(); }
    void afterRegistering(kq::PlacementAdSdk& sdk) override;
};

}  // namespace kavren
