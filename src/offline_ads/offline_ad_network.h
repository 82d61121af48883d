#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "offline_ads/ad_fill.h"
#include "offline_ads/ad_words.h"
#include "platform/ads/ad_unit_sdk.h"
#include "platform/ads/placement_ad_sdk.h"

namespace kq {

class AdHost;
class QuietAudio;
class Scene;

// The ad network of the desktop build: both SDKs, served offline from our own art. Loads finish after a short
// delay drawn from a seeded source; fill decides whether they succeed. Full-screen ads take turns on one layer
// above the game (a show while one is up waits for it to close); the banner is a strip at the set position.
//
// Time is the scene's: the network's timers are sequences of its host component, so a driven or tested scene
// steps them exactly, and an idle window sleeps until one is due.
class OfflineAdNetwork {
public:
    struct Settings {
        AdFill fill = AdFill::Full;
        std::uint32_t seed = 11;
        // The placements loaded after initialise; any other placement name is never ready.
        std::vector<std::string> placements{"rewardedVideo", "Rewarded_Android", "video"};
        std::string defaultPlacement = "video";
        AdWords words;  // the lines its ads show, from the content
        // A frequency cap, as a real network's console sets one: at most one full-screen ad that the player did not
        // ask for (an interstitial, or a video of one of `unasked`) fills or comes up in any `cap` seconds; a load
        // of one that would break it answers "no fill". 0 turns it off. Videos the player asks for are never capped.
        double cap = 90.0;
        std::vector<std::string> unasked{"video"};
    };

    // How long things take on screen, in seconds.
    static constexpr double kVideoLength = 6.0;
    static constexpr double kVideoCloseAfter = 1.0;   // a rewarded video may be left early, earning nothing
    static constexpr double kSkipAfter = 3.0;         // placement videos
    static constexpr double kInterstitialCloseAfter = 2.0;
    static constexpr double kPlacementRetry = 3.0;    // first retry of a placement that failed to load; doubles

    enum class ScreenKind { Rewarded, Interstitial, PlacementVideo };
    // The full-screen ad now up.
    struct Screen {
        ScreenKind kind = ScreenKind::Rewarded;
        int adId = 0;            // ad-unit ads
        std::string placement;   // placement videos
        double startedAt = 0.0;
        double elapsed = 0.0;
        bool ended = false;      // a video played to its end
        int card = 0;            // which character card it shows
        bool canClose() const;
        bool canSkip() const;
        // Seconds left of the video, or until the close button comes.
        double countdown() const;
        double length() const { return kind == ScreenKind::Interstitial ? kInterstitialCloseAfter : kVideoLength; }
    };

    enum class AdStage { Created, Loading, Loaded, Failed, Waiting, Showing, Closed, Destroyed };
    struct AdInfo {
        int id;
        ScreenKind kind;
        AdStage stage;
    };
    struct PlacementInfo {
        std::string name;
        bool ready;
        bool loading;
    };
    struct BannerInfo {
        BannerPosition position;
        bool loaded;
        bool loading;
        bool shown;
    };

    explicit OfflineAdNetwork(Settings settings);
    OfflineAdNetwork(const OfflineAdNetwork&) = delete;
    OfflineAdNetwork& operator=(const OfflineAdNetwork&) = delete;
    ~OfflineAdNetwork();

    AdUnitSdk& adUnits();
    PlacementAdSdk& placements();

    // Puts the ad layer and the banner on top of the scene (as the last objects of its root), delivers both SDKs'
    // events to it, and quiets `audio` while a full-screen ad is up. Before the scene begins.
    void attach(Scene& scene, QuietAudio* audio);

    // What the driver and the look read.
    const std::optional<Screen>& screen() const { return screen_; }
    std::size_t waitingShows() const { return shows_.size(); }
    std::vector<AdInfo> ads() const;
    std::vector<PlacementInfo> placementStates() const;
    BannerInfo banner() const;
    bool bannerShown() const { return bannerShown_; }
    bool initialized() const { return initialized_; }
    // Whether the game's sound is quiet for the ad on screen.
    bool quietsGame() const;
    AdFill fill() const { return settings_.fill; }
    const AdWords& words() const { return settings_.words; }
    // The content's lines; before attach.
    void setWords(AdWords words) { settings_.words = std::move(words); }
    double cap() const { return settings_.cap; }
    std::size_t pendingLoads() const;

    // The player's hand on the ad on screen. Each does nothing when its button is not there.
    void pressClose();
    void pressSkip();
    void pressLeave();  // the card's link out: the ad's leaving-application event (nothing is opened)
    void pressBanner();

    // The driver's hand: the next loads fill as told; pending loads end now as they would have ended; the next
    // load to end fails with this message; the ad on screen plays to its end and closes, is skipped, or closes.
    void setFill(AdFill fill) { settings_.fill = fill; }
    void finishPendingLoads();
    void failNextLoad(std::string message) { failNext_ = std::move(message); }
    bool watchToEnd();
    bool skip();
    bool close();

    // Called by the host every frame an ad is up.
    void updateScreen(double now);

    class Units;
    class Placements;
    class Ad;
    friend class AdHost;

private:
    enum class LoadTarget { AdUnit, Placement, Banner };
    struct Load {
        int id = 0;
        LoadTarget target = LoadTarget::AdUnit;
        int adId = 0;
        std::string placement;
        bool succeeds = true;
        std::string message;
        double retry = 0.0;  // placements: the wait before the next try after this one fails
        bool unasked = false;  // an ad the player did not ask for: the frequency cap holds it
        std::weak_ptr<const void> owner;  // banner loads
        BannerLoadCallbacks callbacks;
    };
    struct AdEntry {
        Ad* ad = nullptr;
        ScreenKind kind = ScreenKind::Rewarded;
        AdStage stage = AdStage::Created;
    };
    struct PlacementEntry {
        bool ready = false;
        bool loading = false;
    };
    struct ShowRequest {
        ScreenKind kind;
        int adId = 0;
        std::string placement;
    };

    // Ad-unit SDK.
    int createAd(Ad& ad, ScreenKind kind);
    void adGone(int id);
    void loadAd(int id);
    bool adLoaded(int id) const;
    void showAd(int id);
    void destroyAd(int id);
    // Placement SDK.
    void initialize();
    bool placementReady(const std::string& name) const;
    void showPlacement(const std::string& name);
    void loadPlacement(const std::string& name, double retry);
    void setBannerPosition(BannerPosition position) { bannerPosition_ = position; }
    void loadBanner(const std::string& placement, const Lifetime& owner, BannerLoadCallbacks callbacks);
    void showBanner(const std::string& placement, const Lifetime& owner, BannerShowCallbacks callbacks);
    void hideBanner(bool destroy);
    void revealBanner();

    void startLoad(Load load);
    void endLoad(int loadId);
    void nextShow();
    void endScreen(ShowResult result);
    double delay();
    double now() const;
    bool unaskedPlacement(const std::string& name) const;
    bool capped() const;
    void refreshLook();

    Settings settings_;
    std::shared_ptr<char> alive_ = std::make_shared<char>(0);  // watched by the ads, which may outlive it
    std::mt19937 random_;
    std::unique_ptr<Units> units_;
    std::unique_ptr<Placements> placements_;
    AdHost* host_ = nullptr;
    QuietAudio* audio_ = nullptr;
    Scene* scene_ = nullptr;
    int nextId_ = 1;
    int nextLoadId_ = 1;
    std::map<int, AdEntry> ads_;
    std::map<std::string, PlacementEntry> placementStates_;
    std::map<int, Load> loads_;
    std::optional<std::string> failNext_;
    std::optional<double> lastUnasked_;  // when the last ad the player did not ask for filled or came up
    bool initialized_ = false;
    std::deque<ShowRequest> shows_;
    std::optional<Screen> screen_;
    int nextCard_ = 0;
    // The banner.
    BannerPosition bannerPosition_ = BannerPosition::BottomCenter;
    bool bannerLoaded_ = false;
    bool bannerWanted_ = false;  // a show was asked for and no hide since
    bool bannerShown_ = false;
    std::weak_ptr<const void> bannerOwner_;
    BannerShowCallbacks bannerCallbacks_;
};

const char* adStageName(OfflineAdNetwork::AdStage stage);
const char* screenKindName(OfflineAdNetwork::ScreenKind kind);
const char* bannerPositionName(BannerPosition position);

}  // namespace kq
