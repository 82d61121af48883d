#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ads/ad_unit_sdk.h"
#include "platform/ads/placement_ad_sdk.h"

namespace kq {

// Test doubles of the two ad SDKs: they record what the game asked for and let a test raise every event by hand.
// Events still go through the SDK's queue, so a test attaches it (sdk.events().deliverTo(scene)) and lets a
// frame pass before looking at the result, as in the real game.

class FakeAdUnitSdk final : public AdUnitSdk {
public:
    enum class Kind { Rewarded, Interstitial };
    // What the game did to one ad object. Kept after the object goes.
    struct Record {
        Kind kind = Kind::Rewarded;
        std::string adUnitId;
        int loads = 0;
        int shows = 0;      // show calls, loaded or not
        bool loaded = false;
        bool showing = false;  // shown while loaded and not closed yet
        bool earned = false;   // the current viewing has earned its reward
        bool destroyed = false;
        bool gone = false;  // dropped by its owner or destroyed
    };

    std::unique_ptr<RewardedAd> createRewardedAd(const std::string& adUnitId) override;
    std::unique_ptr<InterstitialAd> createInterstitial(const std::string& adUnitId) override;

    // Ads in the order they were made; `last()` is the newest one's index.
    std::size_t count() const { return ads_.size(); }
    std::size_t last() const;
    const Record& record(std::size_t index) const;
    // Ads that are neither dropped nor destroyed.
    std::size_t liveCount() const;

    // The test's hand on ad `index`. Raising on an ad that is gone is allowed and reaches nobody.
    void finishLoad(std::size_t index);
    void failLoad(std::size_t index, const std::string& message);
    void open(std::size_t index);
    // Only while the ad is showing, and at most once a viewing: the reward always comes before the close.
    void earn(std::size_t index, RewardItem reward = {"coins", 1.0});
    // Only while the ad is showing.
    void close(std::size_t index);
    void leaveApplication(std::size_t index);

    struct Entry;

private:
    Entry& entry(std::size_t index) const;
    template <class Ad>
    std::unique_ptr<Ad> make(Kind kind, const std::string& adUnitId);
    std::vector<std::shared_ptr<Entry>> ads_;
};

class FakePlacementAdSdk final : public PlacementAdSdk {
public:
    explicit FakePlacementAdSdk(std::string defaultPlacement = "video") : default_(std::move(defaultPlacement)) {}

    struct Init {
        std::string gameId;
        bool testMode;
    };
    // What the game asked for, in order.
    std::vector<Init> inits;
    std::vector<std::string> shows;
    std::optional<BannerPosition> bannerPosition;
    std::vector<std::string> bannerLoads;
    std::vector<std::string> bannerShows;
    std::vector<bool> bannerHides;  // the destroy flag of each hide

    void initialize(const std::string& gameId, bool testMode) override { inits.push_back({gameId, testMode}); }
    bool isReady() const override { return isReady(default_); }
    bool isReady(const std::string& placement) const override;
    void setBannerPosition(BannerPosition position) override { bannerPosition = position; }
    void loadBanner(const std::string& placement, const Lifetime& owner, BannerLoadCallbacks callbacks) override;
    void showBanner(const std::string& placement, const Lifetime& owner, BannerShowCallbacks callbacks) override;
    void hideBanner(bool destroy) override { bannerHides.push_back(destroy); }

    // The test's hand. Becoming ready sends the ready notification; readiness stays until set otherwise.
    void setReady(const std::string& placement, bool ready = true);
    void error(const std::string& message) { notifyDidError(message); }
    void start(const std::string& placement) { notifyDidStart(placement); }
    // Ends the oldest show of the placement not ended yet (or, with none, a video nobody here asked for).
    void finish(const std::string& placement, ShowResult result) { notifyDidFinish(placement, result); }
    // The oldest banner load not yet answered. False when none is waiting.
    bool finishBannerLoad();
    bool failBannerLoad(const std::string& message);
    // The callbacks of the latest banner show. False when no show was asked for.
    bool clickBanner();
    bool bannerWasShown();
    bool bannerWasHidden();
    std::size_t pendingBannerLoads() const { return pendingLoads_.size(); }

private:
    void showPlacement(const std::string& placement) override { shows.push_back(placement); }

    struct PendingLoad {
        std::weak_ptr<const void> owner;
        BannerLoadCallbacks callbacks;
    };
    struct ShowCall {
        std::weak_ptr<const void> owner;
        BannerShowCallbacks callbacks;
    };
    bool callLatestShow(std::function<void()> BannerShowCallbacks::*which);

    std::string default_;
    std::vector<std::string> ready_;
    std::vector<PendingLoad> pendingLoads_;
    std::optional<ShowCall> lastShow_;
};

}  // namespace kq
