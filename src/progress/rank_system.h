#pragma once

#include <array>
#include <cstdint>

#include "content/rank_step.h"
#include "platform/assets.h"
#include "platform/component.h"
#include "platform/image.h"
#include "platform/label.h"
#include "platform/object.h"
#include "platform/services.h"

namespace kavren {

// The rank value: the two quizzes' best scores added up. Held to the 32-bit range so a damaged store cannot
// overflow it.
std::int32_t readRankValue(kq::PreferenceStore& store);

// Shows the four-rank ladder on the rank screen and plays the rank-up animation. Lives on "Main Camera".
class RankSystem : public kq::Component {
public:
    std::int32_t valueRank = 0;  // the rank value as last computed
    std::array<RankStep, 4> ranks;  // the ladder, lowest first: what opens each rank

    // One slot per rank, in ladder order.
    std::array<kq::Image*, 4> rankPicture{};
    std::array<kq::Image*, 4> rankLockImage{};
    std::array<kq::Image*, 4> rankReachedImage{};
    std::array<kq::Label*, 4> rankTitleLabel{};
    std::array<kq::Label*, 4> rankProgressLabel{};
    kq::Object* RankUpPanel1 = nullptr;
    kq::Object* RankUpPanel2 = nullptr;
    const kq::SoundClip* rankSound = nullptr;

    void onStart() override;
    void RankUpdate();
    void AnimPanell();
};

}  // namespace kavren
