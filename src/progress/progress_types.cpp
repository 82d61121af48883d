#include "progress/progress_types.h"

#include "platform/sound_player.h"
#include "progress/rank_pref.h"
#include "progress/rank_system.h"
#include "progress/swoshh_rank.h"

namespace kavren {

void registerProgressTypes(kq::Registry& r) {
    // Both panels must be able to play the rank-up clip.
    const kq::FieldOptions panel{.clips = {"RankGame"}};
    // Worked out at start from the best scores; content may give a first value all the same.
    const kq::FieldOptions rankValue{.optional = true, .range = kq::ranges::kCount};
    r.component<RankSystem>("RankSystem")
        .needs<kq::SoundPlayer>()
        .field(KQ_MEMBER(RankSystem, valueRank), rankValue)
        .field(KQ_MEMBER(RankSystem, ranks))
        .field(KQ_MEMBER(RankSystem, rankPicture))
        .field(KQ_MEMBER(RankSystem, rankLockImage))
        .field(KQ_MEMBER(RankSystem, rankReachedImage))
        .field(KQ_MEMBER(RankSystem, rankTitleLabel))
        .field(KQ_MEMBER(RankSystem, rankProgressLabel))
        .field(KQ_MEMBER(RankSystem, RankUpPanel1), panel)
        .field(KQ_MEMBER(RankSystem, RankUpPanel2), panel)
        .field(KQ_MEMBER(RankSystem, rankSound))
        .op(KQ_MEMBER(RankSystem, RankUpdate))
        .op(KQ_MEMBER(RankSystem, AnimPanell));

    // `rank` is found at start; it is listed so the driver can show it.
    r.component<rankPref>("rankPref")
        .field(KQ_MEMBER(rankPref, valueRank), rankValue)
        .field(KQ_MEMBER(rankPref, rank), {.optional = true})
        .op(KQ_MEMBER(rankPref, RankUp));

    r.component<SwoshhRAnk>("SwoshhRAnk")
        .needs<kq::SoundPlayer>()
        .field(KQ_MEMBER(SwoshhRAnk, rankSound))
        .op(KQ_MEMBER(SwoshhRAnk, SwhoshGo));
}

}  // namespace kavren
