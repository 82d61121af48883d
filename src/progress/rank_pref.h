#pragma once

#include <cstdint>

#include "platform/component.h"
#include "progress/rank_system.h"

namespace kavren {

// Notices when the rank value lands exactly on a rank's threshold and has the ladder celebrate it.
class rankPref : public kq::Component {
public:
    std::int32_t valueRank = 0;  // the rank value at the last check
    RankSystem* rank = nullptr;  // the ladder on "Main Camera", found at start

    void onStart() override;
    void RankUp();
};

}  // namespace kavren
