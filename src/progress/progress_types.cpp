#include "progress/progress_types.h"

#include "platform/sound_player.h"
#include "progress/rank_pref.h"
#include "progress/rank_system.h"
#include "progress/swoshh_rank.h"

namespace kavren {

void registerProgressTypes(kq::Registry& r) {
    // Both panels must be able to play the rank-up clip.
    const kq::FieldOptions panel{.clips = {"RankGame"}};
    r.component<RankSystem>("RankSystem")
        .needs<kq::SoundPlayer>()
        .field("valueRank", &RankSystem::valueRank, {.optional = true})
        .field("rankPicture", &RankSystem::rankPicture)
        .field("rankLockImage", &RankSystem::rankLockImage)
        .field("rankReachedImage", &RankSystem::rankReachedImage)
        .field("rankTitleLabel", &RankSystem::rankTitleLabel)
        .field("rankProgressLabel", &RankSystem::rankProgressLabel)
        .field("RankUpPanel1", &RankSystem::RankUpPanel1, panel)
        .field("RankUpPanel2", &RankSystem::RankUpPanel2, panel)
        .field("rankSound", &RankSystem::rankSound)
        .op("RankUpdate", &RankSystem::RankUpdate)
        .op("AnimPanell", &RankSystem::AnimPanell);

    // `rank` is found at start; it is listed so the driver can show it.
    r.component<rankPref>("rankPref")
        .field("valueRank", &rankPref::valueRank, {.optional = true})
        .field("rank", &rankPref::rank, {.optional = true})
        .op("RankUp", &rankPref::RankUp);

    r.component<SwoshhRAnk>("SwoshhRAnk")
        .needs<kq::SoundPlayer>()
        .field("rankSound", &SwoshhRAnk::rankSound)
        .op("SwhoshGo", &SwoshhRAnk::SwhoshGo);
}

}  // namespace kavren
