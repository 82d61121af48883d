#pragma once

#include <string>

#include "platform/component.h"

namespace kavren {

// Shows one placement video as soon as one is ready after the object starts. It grants nothing itself, but its
// video's end reaches every reward button like any other.
class RewardedAdsButton : public kq::Component {
public:
    std::string placementId = "video";
    // How long after start the video may still come up, in seconds; 0 waits for as long as it takes. A placement that
    // failed is loaded again, so an endless wait would put the start's video over a game minutes into it.
    float waitAtMost = 0.0f;

    void onStart() override { run(ShowVideo()); }

private:
    kq::Sequence ShowVideo();
};

}  // namespace kavren
