#include "ads/placement_reward.h"

#include "platform/object.h"
#include "platform/scene.h"
#include "platform/services.h"

namespace kavren {

void PlacementReward::onStart() {
    // The loader has checked that the object carries a button.
    myButton = object().get<kq::Button>();
    kq::PlacementAdSdk* sdk = services().placementAds;
    myButton->interactable = sdk != nullptr && sdk->isReady(myPlacementId);
    myButton->addClickAction({"ShowRewardedVideo on " + object().path(), [this] { ShowRewardedVideo(); }});
    if (sdk == nullptr) return;  // a scene run without ads
    // The registration ends with this component's object.
    sdk->addListener(*this);
    afterRegistering(*sdk);
}

void PlacementReward::onPointerClick() {
    requestFlag() = 1;
    // Heard before the button acts, so its show has not used the video up yet.
    const kq::PlacementAdSdk* sdk = services().placementAds;
    if (sdk == nullptr || !sdk->isReady(myPlacementId)) {
        kq::runActions(onNoVideo);
    }
}

void PlacementReward::ShowRewardedVideo() {
    if (kq::PlacementAdSdk* sdk = services().placementAds) myShows_.push_back(sdk->show(myPlacementId));
}

void PlacementReward::onReady(const std::string& placement) {
    // Never made non-interactable again: a shown video leaves the button pressable.
    if (placement == myPlacementId) myButton->interactable = true;
}

void PlacementReward::onDidFinish(const std::string&, kq::ShowResult result, kq::ShowId show) {
    // Another button's video (or the start video) pays nothing here, though this button was pressed meanwhile.
    const bool mine = std::erase(myShows_, show) > 0;
    if (mine && result == kq::ShowResult::Finished) grant();
    requestFlag() = 0;
}

void PlacementReward::VVVVv() {
    requestFlag() = 1;
    run(AddGo());
}

kq::Sequence PlacementReward::AddGo() {
    // Waits for the default placement, then shows this button's own.
    for (;;) {
        kq::PlacementAdSdk* sdk = services().placementAds;
        if (sdk != nullptr && sdk->isReady()) {
            ShowRewardedVideo();
            co_return;
        }
        co_await kq::seconds(pollSeconds_);
    }
}

}  // namespace kavren
