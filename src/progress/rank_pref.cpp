#include "progress/rank_pref.h"

#include <algorithm>
#include <string>

#include "platform/object.h"
#include "platform/scene.h"

namespace kavren {

void rankPref::onStart() {
    kq::Object* camera = scene().find("Main Camera");
    rank = camera != nullptr ? camera->get<RankSystem>() : nullptr;
}

void rankPref::RankUp() {
    valueRank = readRankValue(services().store);
    services().log.line(std::to_string(valueRank));
    // Without a ladder there is nothing to celebrate on; the check still logs.
    if (rank == nullptr) return;
    // Equality on purpose: scores rise one at a time, so each threshold is met once on the way up.
    const auto& ladder = rank->ranks;
    const bool onThreshold =
        std::any_of(ladder.begin(), ladder.end(), [this](const RankStep& r) { return r.threshold == valueRank; });
    if (onThreshold) rank->AnimPanell();
}

}  // namespace kavren
