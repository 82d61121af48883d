#pragma once

#include <string>

namespace kq {

// The offline network's lines, from the content it serves beside (banks/ad_network.yaml, one record). A
// countdown is followed by the seconds left.
struct AdWords {
    std::string rewardedTitle;      // a rewarded video, while it plays
    std::string rewardedDone;       // ... once it has played to its end
    std::string rewardedCountdown;
    std::string filmTitle;          // a placement video
    std::string filmDone;
    std::string filmCountdown;
    std::string newsTitle;          // an interstitial
    std::string newsCountdown;      // until its close button comes
    std::string close;              // the close button
    std::string skip;               // the skip button of a placement video
    std::string more;               // the card's link out
    std::string cardLine;           // under the name on the card
    std::string bannerLine;         // beside the face on the banner
};

}  // namespace kq
