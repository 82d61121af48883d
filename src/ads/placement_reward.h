#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/action.h"
#include "platform/ads/placement_ad_sdk.h"
#include "platform/button.h"
#include "platform/component.h"

namespace kavren {

// What the six reward buttons of the placement SDK share. The SDK tells every listener of every video, so each
// button keeps the numbers of the shows it asked for: only one of its own videos, watched to the end, grants the
// member's reward. The request flag is set by any click on its object and cleared by any video's end.
class PlacementReward : public kq::Component, public kq::PlacementListener {
public:
    kq::Button* myButton = nullptr;  // the button on this object, found at start
    std::string myPlacementId;
    // Run when a click finds no video of its placement ready, so the player is told why nothing happens.
    std::vector<kq::Action> onNoVideo;

    void onStart() override;
    // Every click, whether or not the button is interactable: the player asked for this button's reward.
    void onPointerClick() override;
    bool listensToClicks() const override { return true; }

    void onReady(const std::string& placement) override;
    void onDidError(const std::string&) override {}
    void onDidStart(const std::string&) override {}
    void onDidFinish(const std::string& placement, kq::ShowResult result, kq::ShowId show) override;

protected:
    PlacementReward(std::string placement, double pollSeconds)
        : myPlacementId(std::move(placement)), pollSeconds_(pollSeconds) {}

    // valll2 in every member but AdsBuy, which calls it valll22.
    virtual std::int32_t& requestFlag() = 0;
    virtual void grant() = 0;
    // AdsBuy initialises the SDK after registering; no other member does.
    virtual void afterRegistering(kq::PlacementAdSdk&) {}
    // Asks for a video and shows this button's placement once the SDK's default placement is ready. Every member
    // but AdsBuy makes it public.
    void VVVVv();

private:
    void ShowRewardedVideo();
    kq::Sequence AddGo();

    double pollSeconds_;
    std::vector<kq::ShowId> myShows_;  // asked for here and not ended yet
};

}  // namespace kavren
