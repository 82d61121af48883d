#pragma once

#include <string>

#include "platform/component.h"

namespace kavren {

// Shows one placement video as soon as one is ready after the object starts. It grants nothing itself, but its
// video's end reaches every reward button like any other.
class RewardedAdsButton : public kq::Component {
public:
    std::string placementId = "video";

    void onStart() override { run(ShowVideo()); }

private:
    kq::Sequence ShowVideo();
};

}  // namespace kavren
