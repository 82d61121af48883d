#include "ads/banner_placement.h"

#include "platform/object.h"
#include "platform/scene.h"
#include "platform/services.h"

namespace kavren {

void bannerPlacement::onStart() {
    kq::PlacementAdSdk* sdk = services().placementAds;
    if (sdk != nullptr) sdk->setBannerPosition(_bannerPosition);
    _loadBannerButton->addClickAction(action("LoadBanner", &bannerPlacement::LoadBanner));
    _loadBannerButton->interactable = true;
    LoadBanner();
    // Asked for at once, before the load has answered.
    ShowBannerAd();
}

kq::Action bannerPlacement::action(const char* name, void (bannerPlacement::*operation)()) {
    // The buttons live on other objects: an action outliving this component does nothing.
    return {std::string(name) + " on " + object().path(), [this, operation, alive = alive_.watch()] {
                if (!alive.expired()) (this->*operation)();
            }};
}

void bannerPlacement::LoadBanner() {
    kq::PlacementAdSdk* sdk = services().placementAds;
    if (sdk == nullptr) return;
    sdk->loadBanner(_adUnitId, alive_,
                    {[this] { OnBannerLoaded(); }, [this](const std::string& m) { OnBannerError(m); }});
}

void bannerPlacement::OnBannerLoaded() {
    services().log.line("Banner loaded");
    // Added again on every load, so after n loads one press runs its action n times.
    _showBannerButton->addClickAction(action("ShowBannerAd", &bannerPlacement::ShowBannerAd));
    _hideBannerButton->addClickAction(action("HideBannerAd", &bannerPlacement::HideBannerAd));
    _showBannerButton->interactable = true;
    _hideBannerButton->interactable = true;
}

void bannerPlacement::OnBannerError(const std::string& message) { services().log.line("Banner Error: " + message); }

void bannerPlacement::ShowBannerAd() {
    kq::PlacementAdSdk* sdk = services().placementAds;
    if (sdk == nullptr) return;
    sdk->showBanner(_androidAdUnitId, alive_,
                    {[this] { OnBannerClicked(); }, [this] { OnBannerHidden(); }, [this] { OnBannerShown(); }});
}

void bannerPlacement::HideBannerAd() {
    if (kq::PlacementAdSdk* sdk = services().placementAds) sdk->hideBanner(false);
}

}  // namespace kavren
