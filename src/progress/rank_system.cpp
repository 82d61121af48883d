#include "progress/rank_system.h"

#include <algorithm>
#include <limits>
#include <string>

#include "content/keys.h"
#include "ui/screen_steps.h"

namespace kavren {

namespace {

constexpr kq::Color kReached{1, 1, 1, 1};

}  // namespace

std::int32_t readRankValue(kq::PreferenceStore& store) {
    // Widening before the addition keeps two large scores from overflowing.
    const std::int64_t sum = std::int64_t{store.get(keys::Score1)} + std::int64_t{store.get(keys::Score2)};
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

// The screen keeps its authored look until the rank screen asks for a refresh.
void RankSystem::onStart() { valueRank = readRankValue(services().store); }

void RankSystem::RankUpdate() {
    valueRank = readRankValue(services().store);
    const std::string value = std::to_string(valueRank);
    for (std::size_t i = 0; i < ranks.size(); ++i) {
        rankProgressLabel[i]->setText(value + "/" + std::to_string(ranks[i].threshold));
    }

    // Only ever opens ranks: an unreached rank keeps whatever look it has, so nothing here is undone.
    for (std::size_t i = 0; i < ranks.size(); ++i) {
        if (valueRank < ranks[i].threshold) break;
        rankPicture[i]->color = kReached;
        rankLockImage[i]->object().hide();
        rankReachedImage[i]->object().show();
        rankTitleLabel[i]->color = kReached;
        rankProgressLabel[i]->color = kReached;
        const std::string threshold = std::to_string(ranks[i].threshold);
        rankProgressLabel[i]->setText(threshold + "/" + threshold);
    }
}

void RankSystem::AnimPanell() {
    screen::playClip(*RankUpPanel2, "RankGame");
    screen::playClip(*RankUpPanel1, "RankGame");
    screen::playSound(*this, rankSound);
}

}  // namespace kavren
