/*
 * Turns an ad's callbacks into text lines a test can compare. The handlers keep `heard` by
 * reference and the tag by copy, so the vector must outlive any delivery.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/ads/ad_unit_sdk.h"

namespace kqtest {

// Writes every event of an ad into `heard` as "TAG event".
inline void recordAdEvents(kq::FullScreenAd& ad, const std::string& tag, std::vector<std::string>& heard) {
    ad.onLoaded([&heard, tag] { heard.push_back(tag + " loaded"); });
    ad.onFailedToLoad([&heard, tag](const std::string& m) { heard.push_back(tag + " failed: " + m); });
    ad.onOpening([&heard, tag] { heard.push_back(tag + " opening"); });
    ad.onClosed([&heard, tag] { heard.push_back(tag + " closed"); });
    ad.onLeavingApplication([&heard, tag] { heard.push_back(tag + " leaving"); });
}

inline void recordAdEvents(kq::RewardedAd& ad, const std::string& tag, std::vector<std::string>& heard) {
    // The cast picks the overload above; without it this function would call itself without end.
    recordAdEvents(static_cast<kq::FullScreenAd&>(ad), tag, heard);
    ad.onEarnedReward([&heard, tag](const kq::RewardItem& r) { heard.push_back(tag + " earned " + r.type); });
}

}  // namespace kqtest
