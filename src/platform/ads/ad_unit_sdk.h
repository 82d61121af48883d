#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ads/ad_event_queue.h"
#include "platform/ads/lifetime.h"

namespace kq {

// The ad-unit SDK: full-screen ad objects made for an ad unit identifier, each with its own events.
//
// The contract every implementation keeps (the offline network, the test doubles, a phone adapter):
// - Every event reaches its handlers on the main thread in the frame's "queued SDK events" phase, never inside
//   the call that caused it (load, show, ...). Handlers of one event run in the order they were subscribed.
// - An ad object that its owner has dropped (or an interstitial that was destroyed) delivers nothing more, not
//   even events raised before it went. So a component that owns its ad needs no unsubscribing.
// - One viewing's earned-reward event always comes before its closed event. A phone adapter whose SDK reports
//   them the other way round must hold the closed event back until the reward has been delivered (or until it
//   is clear none will come); otherwise a reward gated on "my video is still open" is silently lost.
// - A handler may drop or destroy the very ad whose event it is handling; later handlers of that event then do
//   not run.
// - The SDK outlives every ad object it made.

// A default request: no targeting, keywords or extras.
struct AdRequest {};

struct RewardItem {
    std::string type;
    double amount = 0.0;
};

using AdHandler = std::function<void()>;
using AdFailedHandler = std::function<void(const std::string& message)>;
using RewardHandler = std::function<void(const RewardItem& reward)>;

// What rewarded ads and interstitials share: subscriptions, load, is-loaded, show.
class FullScreenAd {
public:
    explicit FullScreenAd(AdEventQueue& events) : events_(events) {}
    FullScreenAd(const FullScreenAd&) = delete;
    FullScreenAd& operator=(const FullScreenAd&) = delete;
    virtual ~FullScreenAd() = default;

    void onLoaded(AdHandler h) { loaded_.push_back(std::move(h)); }
    void onFailedToLoad(AdFailedHandler h) { failed_.push_back(std::move(h)); }
    void onOpening(AdHandler h) { opening_.push_back(std::move(h)); }
    void onClosed(AdHandler h) { closed_.push_back(std::move(h)); }
    void onLeavingApplication(AdHandler h) { leaving_.push_back(std::move(h)); }

    // Loading goes on in the background; the loaded or failed-to-load event tells how it went.
    virtual void load(const AdRequest& request) = 0;
    // True once the ad can be shown (and until it is shown).
    virtual bool isLoaded() const = 0;
    // A full-screen ad; closed comes when the player leaves it. Does nothing unless loaded.
    virtual void show() = 0;

protected:
    // Implementations raise events through these: each is queued for the SDK-events phase and dropped if this
    // ad is gone by then.
    void raiseLoaded() { raise(loaded_); }
    void raiseFailedToLoad(const std::string& message);
    void raiseOpening() { raise(opening_); }
    void raiseClosed() { raise(closed_); }
    void raiseLeavingApplication() { raise(leaving_); }
    void queue(std::function<void()> event) { events_.push(lifetime_.watch(), std::move(event)); }
    // Stops every delivery, also of events already queued.
    void endDeliveries() { lifetime_.end(); }
    bool deliveriesEnded() const { return lifetime_.ended(); }
    std::weak_ptr<const void> watch() const { return lifetime_.watch(); }

    // Runs copies of the handlers, stopping if one of them drops this ad.
    template <class Handler, class... Args>
    void runHandlers(const std::vector<Handler>& handlers, const Args&... args) {
        const auto alive = lifetime_.watch();
        const auto copies = handlers;
        for (const auto& h : copies) {
            if (alive.expired()) return;
            if (h) h(args...);
        }
    }

private:
    void raise(const std::vector<AdHandler>& handlers) {
        queue([this, &handlers] { runHandlers(handlers); });
    }

    AdEventQueue& events_;
    Lifetime lifetime_;
    std::vector<AdHandler> loaded_;
    std::vector<AdFailedHandler> failed_;
    std::vector<AdHandler> opening_;
    std::vector<AdHandler> closed_;
    std::vector<AdHandler> leaving_;
};

inline void FullScreenAd::raiseFailedToLoad(const std::string& message) {
    queue([this, message] { runHandlers(failed_, message); });
}

// A video that can earn the player a reward.
class RewardedAd : public FullScreenAd {
public:
    using FullScreenAd::FullScreenAd;
    void onEarnedReward(RewardHandler h) { earned_.push_back(std::move(h)); }

protected:
    void raiseEarnedReward(const RewardItem& reward) {
        queue([this, reward] { runHandlers(earned_, reward); });
    }

private:
    std::vector<RewardHandler> earned_;
};

// A full-screen ad that grants nothing. Destroyed by its owner after use; a destroyed one is not used again.
class InterstitialAd : public FullScreenAd {
public:
    using FullScreenAd::FullScreenAd;
    // Releases the ad: it delivers nothing more, is never loaded and shows nothing.
    virtual void destroy() = 0;
};

class AdUnitSdk {
public:
    virtual ~AdUnitSdk() = default;
    // A new ad object for the ad unit, not yet loaded. The caller owns it.
    virtual std::unique_ptr<RewardedAd> createRewardedAd(const std::string& adUnitId) = 0;
    virtual std::unique_ptr<InterstitialAd> createInterstitial(const std::string& adUnitId) = 0;

    // Where this SDK's events wait for the frame; the app points it at the scene.
    AdEventQueue& events() { return events_; }

private:
    AdEventQueue events_;
};

}  // namespace kq
