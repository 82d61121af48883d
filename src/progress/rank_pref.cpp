#include "progress/rank_pref.h"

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
    // Equality on purpose: scores rise one at a time, so each threshold is met once on the way up.
    const bool onThreshold = valueRank == 10 || valueRank == 50 || valueRank == 100 || valueRank == 200;
    // Without a ladder there is nothing to celebrate on; the check still logs.
    if (onThreshold && rank != nullptr) rank->AnimPanell();
}

}  // namespace kavren
