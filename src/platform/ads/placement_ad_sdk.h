#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ads/ad_event_queue.h"
#include "platform/ads/lifetime.h"

namespace kq {

// The placement ad SDK: one service for the whole game, initialised once with the game identifier, showing
// videos by placement name and a banner.
//
// The contract every implementation keeps:
// - Every notification and callback reaches the game on the main thread in the frame's "queued SDK events"
//   phase, never inside the call that caused it (show, loadBanner, ...).
// - Every registered listener receives every notification, for every placement. A registration ends by itself
//   when the listener object goes (a PlacementListener carries its own Lifetime), so the SDK never notifies a
//   component that no longer exists; components never unregister.
// - Banner callbacks are watched through the Lifetime handed in with them, for the same reason.
// - show(placement) ends with exactly one did-finish(placement, result) to all listeners, after did-start. One
//   full-screen video is up at a time: a show while another is up waits for it to close. Shows of one placement
//   end in the order they were asked for.
// - The SDK outlives every listener and callback owner.

enum class ShowResult { Failed, Skipped, Finished };

// The number of one show. Every listener hears every video end, so the number is how a listener tells the end of
// the video it asked for from the end of someone else's. 0 is no show asked for here.
using ShowId = std::uint64_t;

const char* showResultName(ShowResult result);

class PlacementListener {
public:
    PlacementListener() = default;
    PlacementListener(const PlacementListener&) = delete;
    PlacementListener& operator=(const PlacementListener&) = delete;
    virtual ~PlacementListener() = default;

    virtual void onReady(const std::string& placement) = 0;
    virtual void onDidError(const std::string& message) = 0;
    virtual void onDidStart(const std::string& placement) = 0;
    // `show` is the number show() gave the video that ended.
    virtual void onDidFinish(const std::string& placement, ShowResult result, ShowId show) = 0;

    std::weak_ptr<const void> watch() const { return lifetime_.watch(); }

private:
    Lifetime lifetime_;
};

enum class BannerPosition { TopLeft, TopCenter, TopRight, Center, BottomLeft, BottomCenter, BottomRight };

struct BannerLoadCallbacks {
    std::function<void()> loaded;
    std::function<void(const std::string& message)> error;
};

struct BannerShowCallbacks {
    std::function<void()> clicked;
    std::function<void()> hidden;
    std::function<void()> shown;
};

class PlacementAdSdk {
public:
    PlacementAdSdk() = default;
    PlacementAdSdk(const PlacementAdSdk&) = delete;
    PlacementAdSdk& operator=(const PlacementAdSdk&) = delete;
    virtual ~PlacementAdSdk() = default;

    // Placements start loading once the SDK is initialised; nothing is ready before.
    virtual void initialize(const std::string& gameId, bool testMode) = 0;
    // Registration is kept until the listener object goes. Registering the same listener twice is one
    // registration.
    void addListener(PlacementListener& listener);
    // Readiness of the SDK's default placement, and of a named one.
    virtual bool isReady() const = 0;
    virtual bool isReady(const std::string& placement) const = 0;
    // A full-screen video of the placement. Returns the number its did-finish will carry.
    ShowId show(const std::string& placement);

    // The banner facility.
    virtual void setBannerPosition(BannerPosition position) = 0;
    virtual void loadBanner(const std::string& placement, const Lifetime& owner, BannerLoadCallbacks callbacks) = 0;
    virtual void showBanner(const std::string& placement, const Lifetime& owner, BannerShowCallbacks callbacks) = 0;
    // With destroy false the banner stays loaded for the next show.
    virtual void hideBanner(bool destroy) = 0;

    // Where this SDK's events wait for the frame; the app points it at the scene.
    AdEventQueue& events() { return events_; }
    // Listeners still registered (the ones whose object is gone are not counted).
    std::size_t listenerCount() const;

protected:
    // Implementations show here; show() has numbered the show already.
    virtual void showPlacement(const std::string& placement) = 0;
    // Implementations notify through these; delivery is queued and reaches the listeners registered then.
    // A did-finish ends the oldest show of its placement that has not ended yet.
    void notifyReady(const std::string& placement);
    void notifyDidError(const std::string& message);
    void notifyDidStart(const std::string& placement);
    void notifyDidFinish(const std::string& placement, ShowResult result);
    // Queues f for the owner of a banner callback; dropped if the owner is gone by then.
    void callBack(std::weak_ptr<const void> owner, std::function<void()> f) {
        events_.push(std::move(owner), std::move(f));
    }

private:
    struct Registration {
        PlacementListener* listener;
        std::weak_ptr<const void> alive;
    };
    void notifyAll(std::function<void(PlacementListener&)> f);

    struct AskedShow {
        ShowId id;
        std::string placement;
    };

    AdEventQueue events_;
    std::vector<Registration> listeners_;
    std::vector<AskedShow> asked_;  // shows not ended yet, oldest first
    ShowId lastShow_ = 0;
    std::shared_ptr<char> self_ = std::make_shared<char>(0);
};

}  // namespace kq
