#pragma once

#include <string>

#include "platform/action.h"
#include "platform/ads/lifetime.h"
#include "platform/ads/placement_ad_sdk.h"
#include "platform/button.h"
#include "platform/component.h"

namespace kavren {

// The banner of the placement SDK and its three buttons. It is shown right after the first load is asked for;
// every successful load adds the show and hide actions to their buttons once more.
class bannerPlacement : public kq::Component {
public:
    kq::Button* _loadBannerButton = nullptr;
    kq::Button* _showBannerButton = nullptr;
    kq::Button* _hideBannerButton = nullptr;
    kq::BannerPosition _bannerPosition = kq::BannerPosition::BottomCenter;
    std::string _androidAdUnitId = "Banner_Android";  // the placement shown
    std::string _adUnitId;                            // the placement loaded; only content sets it

    void onStart() override;
    void LoadBanner();

    void OnBannerLoaded();
    void OnBannerError(const std::string& message);
    void OnBannerClicked() {}
    void OnBannerShown() {}
    void OnBannerHidden() {}

private:
    void ShowBannerAd();
    void HideBannerAd();
    kq::Action action(const char* name, void (bannerPlacement::*operation)());

    // Ends the SDK's callbacks to this component when it goes.
    kq::Lifetime alive_;
};

}  // namespace kavren
