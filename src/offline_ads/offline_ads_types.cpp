/*
 * Describes the ad text struct to the type registry, one entry per field, all under one shared
 * option that marks the text as non-empty.
 */
#include "offline_ads/offline_ads_types.h"

#include "offline_ads/ad_words.h"

namespace kq {

void registerOfflineAdTypes(Registry& r) {
    // Each entry below passes this option by hand, so a new AdWords field needs both its own entry
    // and the option.
    const FieldOptions text{.nonEmpty = true};
    r.record<AdWords>("AdWords")
        .field(KQ_MEMBER(AdWords, rewardedTitle), text)
        .field(KQ_MEMBER(AdWords, rewardedDone), text)
        .field(KQ_MEMBER(AdWords, rewardedCountdown), text)
        .field(KQ_MEMBER(AdWords, filmTitle), text)
        .field(KQ_MEMBER(AdWords, filmDone), text)
        .field(KQ_MEMBER(AdWords, filmCountdown), text)
        .field(KQ_MEMBER(AdWords, newsTitle), text)
        .field(KQ_MEMBER(AdWords, newsCountdown), text)
        .field(KQ_MEMBER(AdWords, close), text)
        .field(KQ_MEMBER(AdWords, skip), text)
        .field(KQ_MEMBER(AdWords, more), text)
        .field(KQ_MEMBER(AdWords, cardLine), text)
        .field(KQ_MEMBER(AdWords, bannerLine), text);
}

}  // namespace kq
