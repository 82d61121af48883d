/*
 * Plays both ad SDKs locally: loads become pending entries that end after a random delay with the
 * configured outcome, and shows become a queue that feeds one screen at a time. A load runs from
 * startLoad() to endLoad(). A show waits for nextShow(), is advanced by updateScreen() and ends in
 * endScreen(), which fetches the next. Both SDKs share the queue, the screen and the limit on
 * unasked ads. The timers live in the host, so attach() has to come before loads that are to end
 * by themselves.
 */
#include "offline_ads/offline_ad_network.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "offline_ads/ad_host.h"
#include "offline_ads/quiet_audio.h"
#include "platform/object.h"
#include "platform/scene.h"

namespace kq {

// One ad object of the ad-unit SDK, as the network sees it. It tells the network when its owner drops it.
class OfflineAdNetwork::Ad {
public:
    // Registers itself while the derived object is still unbuilt, so createAd() may store the
    // address but must not call a fire function.
    Ad(OfflineAdNetwork& network, ScreenKind kind)
        : network_(network), alive_(network.alive_), id_(network.createAd(*this, kind)) {}
    Ad(const Ad&) = delete;
    Ad& operator=(const Ad&) = delete;
    virtual ~Ad() {
        // The reference cannot tell whether the network still exists, so the weak pointer is asked
        // first.
        if (!alive_.expired()) network_.adGone(id_);
    }

    virtual void fireLoaded() = 0;
    virtual void fireFailed(const std::string& message) = 0;
    virtual void fireOpening() = 0;
    virtual void fireEarned() = 0;
    virtual void fireClosed() = 0;
    virtual void fireLeaving() = 0;

protected:
    // An ad kept past its network (against the contract) is inert rather than a crash.
    void startLoading() {
        if (!alive_.expired()) network_.loadAd(id_);
    }
    bool loadedNow() const { return !alive_.expired() && network_.adLoaded(id_); }
    void showNow() {
        if (!alive_.expired()) network_.showAd(id_);
    }
    void destroyNow() {
        if (!alive_.expired()) network_.destroyAd(id_);
    }

private:
    OfflineAdNetwork& network_;
    std::weak_ptr<const void> alive_;
    int id_;
};

namespace {

template <class Base>
class OfflineAd : public Base, public OfflineAdNetwork::Ad {
public:
    OfflineAd(AdEventQueue& events, OfflineAdNetwork& network, OfflineAdNetwork::ScreenKind kind)
        : Base(events), Ad(network, kind) {}

    void load(const AdRequest&) override { startLoading(); }
    bool isLoaded() const override { return loadedNow(); }
    void show() override { showNow(); }

    void fireLoaded() override { this->raiseLoaded(); }
    void fireFailed(const std::string& message) override { this->raiseFailedToLoad(message); }
    void fireOpening() override { this->raiseOpening(); }
    void fireClosed() override { this->raiseClosed(); }
    void fireLeaving() override { this->raiseLeavingApplication(); }
    void fireEarned() override {
        // Compiled only for a rewarded base; for an interstitial the call does nothing.
        if constexpr (std::is_base_of_v<RewardedAd, Base>) this->raiseEarnedReward(RewardItem{"reward", 1.0});
    }
};

class OfflineInterstitial final : public OfflineAd<InterstitialAd> {
public:
    using OfflineAd::OfflineAd;
    // The object lives on after this. Its entry stays at Destroyed, which refuses later loads and
    // shows, until the destructor removes it.
    void destroy() override {
        endDeliveries();
        destroyNow();
    }
};

}  // namespace

// The ad unit identifier picks nothing here: every unit serves the same offline ads.
class OfflineAdNetwork::Units final : public AdUnitSdk {
public:
    explicit Units(OfflineAdNetwork& network) : network_(network) {}

    // The caller owns the ad. The network holds a plain pointer to it, which the ad's destructor
    // takes back through adGone().
    std::unique_ptr<RewardedAd> createRewardedAd(const std::string&) override {
        return std::make_unique<OfflineAd<RewardedAd>>(events(), network_, ScreenKind::Rewarded);
    }
    std::unique_ptr<InterstitialAd> createInterstitial(const std::string&) override {
        return std::make_unique<OfflineInterstitial>(events(), network_, ScreenKind::Interstitial);
    }

private:
    OfflineAdNetwork& network_;
};

class OfflineAdNetwork::Placements final : public PlacementAdSdk {
public:
    explicit Placements(OfflineAdNetwork& network) : network_(network) {}

    // The game identifier names the account on a real network; offline it is taken and kept nowhere.
    void initialize(const std::string&, bool) override { network_.initialize(); }
    bool isReady() const override { return network_.placementReady(network_.settings_.defaultPlacement); }
    bool isReady(const std::string& placement) const override { return network_.placementReady(placement); }
    void setBannerPosition(BannerPosition position) override { network_.setBannerPosition(position); }
    void loadBanner(const std::string& placement, const Lifetime& owner, BannerLoadCallbacks callbacks) override {
        network_.loadBanner(placement, owner, std::move(callbacks));
    }
    void showBanner(const std::string& placement, const Lifetime& owner, BannerShowCallbacks callbacks) override {
        network_.showBanner(placement, owner, std::move(callbacks));
    }
    void hideBanner(bool destroy) override { network_.hideBanner(destroy); }

    using PlacementAdSdk::callBack;
    using PlacementAdSdk::notifyDidError;
    using PlacementAdSdk::notifyDidFinish;
    using PlacementAdSdk::notifyDidStart;
    using PlacementAdSdk::notifyReady;

private:
    void showPlacement(const std::string& placement) override { network_.showPlacement(placement); }

    OfflineAdNetwork& network_;
};

// A rewarded video may be closed on time alone, before its reward has been raised. A placement
// video has to end first; until then it has the skip button, so the two are never open together.
bool OfflineAdNetwork::Screen::canClose() const {
    switch (kind) {
        case ScreenKind::Rewarded: return elapsed >= kVideoCloseAfter;
        case ScreenKind::Interstitial: return elapsed >= kInterstitialCloseAfter;
        case ScreenKind::PlacementVideo: return ended;
    }
    return false;
}

bool OfflineAdNetwork::Screen::canSkip() const {
    return kind == ScreenKind::PlacementVideo && !ended && elapsed >= kSkipAfter;
}

// A late frame can carry elapsed past the length, so the count stops at zero.
double OfflineAdNetwork::Screen::countdown() const { return std::max(0.0, length() - elapsed); }

// The seed fixes the sequence of random draws, so the same settings and the same order of loads
// give the same delays and flaky failures. Units and Placements only store the reference, as the
// network is still under construction here.
OfflineAdNetwork::OfflineAdNetwork(Settings settings)
    : settings_(std::move(settings)), random_(settings_.seed), units_(std::make_unique<Units>(*this)),
      placements_(std::make_unique<Placements>(*this)) {}

// The host belongs to the scene's layer, not to the network, so it has to be told that its network
// is going.
OfflineAdNetwork::~OfflineAdNetwork() {
    if (host_ != nullptr) host_->network_ = nullptr;
}

AdUnitSdk& OfflineAdNetwork::adUnits() { return *units_; }
PlacementAdSdk& OfflineAdNetwork::placements() { return *placements_; }

// Loads started before this call got no timer, and only finishPendingLoads() can end them. The
// look is refreshed last because that needs host_.
void OfflineAdNetwork::attach(Scene& scene, QuietAudio* audio) {
    scene_ = &scene;
    audio_ = audio;
    units_->events().deliverTo(scene);
    placements_->events().deliverTo(scene);
    Object& layer = scene.root().addChild("Ads");
    layer.layout.anchorMin = {0, 0};
    layer.layout.anchorMax = {1, 1};
    layer.layout.size = {0, 0};
    host_ = &layer.add<AdHost>(*this);
    refreshLook();
}

// --- timing ---

double OfflineAdNetwork::delay() {
    std::uniform_real_distribution<double> span(0.3, 1.0);
    const double d = span(random_);
    // The usual wait is 0.3 to 1 second. Slow fill stretches it to between 5.2 and 8: a draw of
    // 0.5 becomes 6.
    return settings_.fill == AdFill::Slow ? 4.0 + 4.0 * d : d;
}

// The outcome is drawn now but stays provisional: endLoad() can still turn a success into a
// failure. Flaky fill takes its draw before the delay's, so swapping the two would change what a
// seed produces.
void OfflineAdNetwork::startLoad(Load load) {
    switch (settings_.fill) {
        case AdFill::Full:
        case AdFill::Slow: load.succeeds = true; break;
        case AdFill::None:
            load.succeeds = false;
            load.message = "no fill";
            break;
        case AdFill::Flaky:
            load.succeeds = std::bernoulli_distribution(0.5)(random_);
            if (!load.succeeds) load.message = "the network timed out";
            break;
    }
    const double wait = delay();
    load.id = nextLoadId_++;
    // The timer carries this number instead of the load, which is moved into the map. If the load
    // has been ended early, the timer finds nothing and does nothing.
    const int id = load.id;
    loads_.emplace(id, std::move(load));
    if (host_ != nullptr) host_->after(wait, [this, id] { endLoad(id); });
}

// Time stands at 0 until a scene is attached.
double OfflineAdNetwork::now() const { return scene_ != nullptr ? scene_->clock().now() : 0.0; }

bool OfflineAdNetwork::unaskedPlacement(const std::string& name) const {
    return std::find(settings_.unasked.begin(), settings_.unasked.end(), name) != settings_.unasked.end();
}

// A cap of zero or less turns the limit off, and the first unasked ad is never held back. With a
// cap of 30 and the last one at 100, a load ending at 120 is refused and one ending at 130 passes.
bool OfflineAdNetwork::capped() const {
    return settings_.cap > 0.0 && lastUnasked_ && now() - *lastUnasked_ < settings_.cap;
}

std::size_t OfflineAdNetwork::pendingLoads() const {
    return loads_.size();
}

void OfflineAdNetwork::finishPendingLoads() {
    // The numbers are copied first because endLoad() erases from loads_, which would break a walk
    // over the map itself. A load that starts meanwhile is not in the list and stays pending.
    std::vector<int> ids;
    for (const auto& entry : loads_) ids.push_back(entry.first);
    for (int id : ids) endLoad(id);
}

void OfflineAdNetwork::endLoad(int loadId) {
    auto it = loads_.find(loadId);
    // Normal when the timer fires for a load that finishPendingLoads() has already ended.
    if (it == loads_.end()) return;
    Load load = std::move(it->second);
    loads_.erase(it);
    // A load for an ad that is gone ends unseen; it does not use up a failure the driver asked for.
    if (load.target == LoadTarget::AdUnit) {
        auto ad = ads_.find(load.adId);
        // A destroyed ad still has its entry, so the stage has to be checked as well as the
        // number.
        if (ad == ads_.end() || ad->second.stage != AdStage::Loading) return;
    }
    // Overrides a success and is cleared in the same step, so one request fails one load. It comes
    // before the cap check so that a forced failure does not start a new cap interval.
    if (failNext_) {
        load.succeeds = false;
        load.message = std::exchange(failNext_, std::nullopt).value();
    }
    // Judged as the load ends, so two unasked loads that started together do not both fill.
    if (load.succeeds && load.unasked) {
        if (capped()) {
            load.succeeds = false;
            load.message = "no fill";
        } else {
            // Filling starts the interval even if the ad is never shown; nextShow() restarts it
            // when the ad comes up.
            lastUnasked_ = now();
        }
    }
    switch (load.target) {
        case LoadTarget::AdUnit: {
            // No test for a missing entry is needed: the check above has already returned in that
            // case.
            auto ad = ads_.find(load.adId);
            ad->second.stage = load.succeeds ? AdStage::Loaded : AdStage::Failed;
            if (load.succeeds) {
                ad->second.ad->fireLoaded();
            } else {
                ad->second.ad->fireFailed(load.message);
            }
            return;
        }
        case LoadTarget::Placement: {
            auto& p = placementStates_[load.placement];
            p.loading = false;
            if (load.succeeds) {
                p.ready = true;
                placements_->notifyReady(load.placement);
            } else {
                placements_->notifyDidError(load.message);
                const std::string name = load.placement;
                const double retry = load.retry;
                // Stays set through the wait, so loadPlacement() does not start a second load
                // beside the retry. The timer clears it just before it loads again, or that call
                // would return at once.
                p.loading = true;
                if (host_ != nullptr) {
                    host_->after(retry, [this, name, retry] {
                        placementStates_[name].loading = false;
                        // The wait doubles after each failure up to 60 seconds: a retry of 20 is
                        // followed by 40, then 60, and stays there.
                        loadPlacement(name, std::min(retry * 2.0, 60.0));
                    });
                }
            }
            return;
        }
        case LoadTarget::Banner:
            if (load.succeeds) {
                bannerLoaded_ = true;
                // Handed over before revealBanner(), so the loaded callback goes ahead of the
                // shown one when the banner was already asked for.
                if (load.callbacks.loaded) placements_->callBack(load.owner, std::move(load.callbacks.loaded));
                revealBanner();
            } else if (load.callbacks.error) {
                // The callback takes a message but callBack() is given a function without
                // arguments, so the message travels inside the lambda. A failure leaves
                // bannerLoaded_ alone, and a banner loaded earlier can still be shown.
                placements_->callBack(load.owner, [f = std::move(load.callbacks.error), m = load.message] { f(m); });
            }
            return;
    }
}

// --- the ad-unit SDK ---

int OfflineAdNetwork::createAd(Ad& ad, ScreenKind kind) {
    const int id = nextId_++;
    ads_[id] = AdEntry{&ad, kind, AdStage::Created};
    return id;
}

// Reached from the ad's base destructor, when the derived fire functions are already gone, so no
// closed event can be raised. The entry and its queued shows go first, so that nextShow() cannot
// pick this ad again.
void OfflineAdNetwork::adGone(int id) {
    ads_.erase(id);
    // A placement request has no ad behind its adId, so the kind must be compared before the
    // number.
    std::erase_if(shows_, [id](const ShowRequest& s) { return s.kind != ScreenKind::PlacementVideo && s.adId == id; });
    // Its owner went while it was up (the screen it was on went away): the layer goes with it.
    if (screen_ && screen_->kind != ScreenKind::PlacementVideo && screen_->adId == id) {
        screen_.reset();
        nextShow();
    }
}

void OfflineAdNetwork::loadAd(int id) {
    auto it = ads_.find(id);
    if (it == ads_.end()) return;
    auto& stage = it->second.stage;
    // Loading starts only from a fresh, failed or closed ad. In the other stages the call is
    // dropped without an event, so an ad that is loaded or on screen keeps its stage.
    if (stage != AdStage::Created && stage != AdStage::Failed && stage != AdStage::Closed) return;
    stage = AdStage::Loading;
    Load load;
    load.target = LoadTarget::AdUnit;
    load.adId = id;
    // Interstitials count as unasked and fall under the cap; rewarded ads do not.
    load.unasked = it->second.kind == ScreenKind::Interstitial;
    startLoad(std::move(load));
}

bool OfflineAdNetwork::adLoaded(int id) const {
    auto it = ads_.find(id);
    return it != ads_.end() && it->second.stage == AdStage::Loaded;
}

void OfflineAdNetwork::showAd(int id) {
    auto it = ads_.find(id);
    if (it == ads_.end() || it->second.stage != AdStage::Loaded) return;
    // Leaving Loaded makes a second show() do nothing and isLoaded() answer false, so one load
    // gives at most one show.
    it->second.stage = AdStage::Waiting;
    shows_.push_back({it->second.kind, id, {}});
    // If another ad is up, the request stays queued until that screen ends.
    if (!screen_) nextShow();
}

// Unlike adGone(), this keeps the entry, since the object still exists and will report its own
// end. An ad that is on screen leaves without a closed event.
void OfflineAdNetwork::destroyAd(int id) {
    auto it = ads_.find(id);
    if (it == ads_.end()) return;
    it->second.stage = AdStage::Destroyed;
    std::erase_if(shows_, [id](const ShowRequest& s) { return s.kind != ScreenKind::PlacementVideo && s.adId == id; });
    if (screen_ && screen_->kind != ScreenKind::PlacementVideo && screen_->adId == id) {
        screen_.reset();
        nextShow();
    }
}

// --- the placement SDK ---

void OfflineAdNetwork::initialize() {
    // A repeated call is ignored; each configured placement already keeps itself loaded, retrying
    // after failures and reloading when shown.
    if (initialized_) return;
    initialized_ = true;
    for (const auto& name : settings_.placements) loadPlacement(name, kPlacementRetry);
}

void OfflineAdNetwork::loadPlacement(const std::string& name, double retry) {
    auto& p = placementStates_[name];
    // A placement has at most one video, ready or on its way, so repeated calls do not pile up
    // loads.
    if (p.ready || p.loading) return;
    p.loading = true;
    Load load;
    load.target = LoadTarget::Placement;
    load.placement = name;
    load.retry = retry;
    load.unasked = unaskedPlacement(name);
    startLoad(std::move(load));
}

bool OfflineAdNetwork::placementReady(const std::string& name) const {
    auto it = placementStates_.find(name);
    return it != placementStates_.end() && it->second.ready;
}

// Readiness is not checked here but when the request's turn comes, so an error keeps its place in
// the order of shows.
void OfflineAdNetwork::showPlacement(const std::string& name) {
    shows_.push_back({ScreenKind::PlacementVideo, 0, name});
    if (!screen_) nextShow();
}

void OfflineAdNetwork::loadBanner(const std::string& placement, const Lifetime& owner, BannerLoadCallbacks callbacks) {
    Load load;
    load.target = LoadTarget::Banner;
    load.placement = placement;
    load.owner = owner.watch();
    load.callbacks = std::move(callbacks);
    startLoad(std::move(load));
}

void OfflineAdNetwork::showBanner(const std::string&, const Lifetime& owner, BannerShowCallbacks callbacks) {
    // A new call replaces the owner and callbacks even if the banner is already up; revealBanner()
    // then returns without calling shown.
    bannerOwner_ = owner.watch();
    bannerCallbacks_ = std::move(callbacks);
    bannerWanted_ = true;
    // A banner asked for before it has loaded comes up as soon as it has.
    revealBanner();
}

void OfflineAdNetwork::revealBanner() {
    // Wanting and loading may come in either order, and whichever is second brings the banner up.
    // The last flag keeps the shown callback from repeating.
    if (!bannerWanted_ || !bannerLoaded_ || bannerShown_) return;
    bannerShown_ = true;
    if (bannerCallbacks_.shown) placements_->callBack(bannerOwner_, bannerCallbacks_.shown);
    refreshLook();
}

void OfflineAdNetwork::hideBanner(bool destroy) {
    // Cleared even when no banner is up, so one that is still loading does not appear later.
    // Without destroy the banner stays loaded, and the next showBanner() reveals it at once.
    bannerWanted_ = false;
    if (destroy) bannerLoaded_ = false;
    if (!bannerShown_) return;
    bannerShown_ = false;
    if (bannerCallbacks_.hidden) placements_->callBack(bannerOwner_, bannerCallbacks_.hidden);
    refreshLook();
}

void OfflineAdNetwork::pressBanner() {
    if (bannerShown_ && bannerCallbacks_.clicked) placements_->callBack(bannerOwner_, bannerCallbacks_.clicked);
}

// --- the ad on screen ---

void OfflineAdNetwork::nextShow() {
    // Requests that can no longer be shown are used up here, until one takes the screen or the
    // queue is empty.
    while (!screen_ && !shows_.empty()) {
        ShowRequest next = std::move(shows_.front());
        shows_.pop_front();
        Screen s;
        s.kind = next.kind;
        s.adId = next.adId;
        s.placement = next.placement;
        s.startedAt = now();
        s.card = nextCard_++;
        if (next.kind == ScreenKind::PlacementVideo) {
            if (!placementReady(next.placement)) {
                // Shown while not ready (or gone while waiting its turn): it ends at once, and says why.
                placements_->notifyDidError("placement " + next.placement + " is not ready");
                placements_->notifyDidFinish(next.placement, ShowResult::Failed);
                continue;
            }
            // Has to be cleared before loadPlacement() below, which returns at once for a ready
            // placement.
            placementStates_[next.placement].ready = false;
            screen_ = s;
            if (unaskedPlacement(next.placement)) lastUnasked_ = s.startedAt;
            placements_->notifyDidStart(next.placement);
            // Its next video starts loading now, for whoever asks after this one.
            loadPlacement(next.placement, kPlacementRetry);
        } else {
            auto it = ads_.find(next.adId);
            // Skipped without an event if the ad has been dropped or is no longer waiting.
            if (it == ads_.end() || it->second.stage != AdStage::Waiting) continue;
            it->second.stage = AdStage::Showing;
            screen_ = s;
            // Loaded long before (waiting for the next GameOver, say), it still counts from when it comes up.
            if (next.kind == ScreenKind::Interstitial) lastUnasked_ = s.startedAt;
            it->second.ad->fireOpening();
        }
    }
    // Set once the queue has settled, so the game's sound does not come back between two ads in a
    // row. With nothing left to show, this same line ends the quiet.
    if (audio_ != nullptr) audio_->setQuiet(screen_.has_value());
    refreshLook();
    if (screen_ && host_ != nullptr) host_->playScreen();
}

void OfflineAdNetwork::updateScreen(double now) {
    if (!screen_) return;
    // Measured from the start instead of summed per frame, so uneven frames add no error and
    // watchToEnd() can move time on by shifting the start.
    screen_->elapsed = now - screen_->startedAt;
    // The ended flag lets the reward out only once, however many frames follow. An interstitial
    // never sets it.
    if (!screen_->ended && screen_->kind != ScreenKind::Interstitial && screen_->elapsed >= kVideoLength) {
        screen_->ended = true;
        if (screen_->kind == ScreenKind::Rewarded) {
            // The reward is raised here, so it is always queued ahead of the close that can only follow.
            if (auto it = ads_.find(screen_->adId); it != ads_.end()) it->second.ad->fireEarned();
        }
    }
    refreshLook();
}

void OfflineAdNetwork::endScreen(ShowResult result) {
    if (!screen_) return;
    // Copied because the screen is cleared before the events go out, and nextShow() shows nothing
    // while it is still set.
    const Screen s = *screen_;
    screen_.reset();
    if (s.kind == ScreenKind::PlacementVideo) {
        // Only a placement hears the result; an ad unit gets a plain closed event, with its reward
        // raised separately.
        placements_->notifyDidFinish(s.placement, result);
    } else if (auto it = ads_.find(s.adId); it != ads_.end()) {
        // Closed is one of the stages loadAd() accepts, so the same object can be loaded again.
        it->second.stage = AdStage::Closed;
        it->second.ad->fireClosed();
    }
    // Needed with an empty queue too: it restores the sound and takes the ad off the screen.
    nextShow();
}

void OfflineAdNetwork::pressClose() {
    if (!screen_ || !screen_->canClose()) return;
    // For a placement video this is always Finished, because canClose() has required the end.
    endScreen(screen_->ended ? ShowResult::Finished : ShowResult::Skipped);
}

void OfflineAdNetwork::pressSkip() {
    if (screen_ && screen_->canSkip()) endScreen(ShowResult::Skipped);
}

void OfflineAdNetwork::pressLeave() {
    // A placement video has no event for leaving the game.
    if (!screen_ || screen_->kind == ScreenKind::PlacementVideo) return;
    if (auto it = ads_.find(screen_->adId); it != ads_.end()) it->second.ad->fireLeaving();
}

bool OfflineAdNetwork::watchToEnd() {
    if (!screen_) return false;
    if (screen_->kind != ScreenKind::Interstitial && scene_ != nullptr) {
        // Moves the start back by a whole video, so the update below sees it as played out and
        // raises the reward before the close. At time 100 with a 30-second video the start becomes
        // 70; an earlier start is kept.
        screen_->startedAt = std::min(screen_->startedAt, scene_->clock().now() - kVideoLength);
        updateScreen(scene_->clock().now());
    }
    endScreen(ShowResult::Finished);
    return true;
}

// Called directly, without the button's waiting time: canSkip() is not asked, and any kind of ad
// can be ended this way.
bool OfflineAdNetwork::skip() {
    if (!screen_) return false;
    endScreen(ShowResult::Skipped);
    return true;
}

bool OfflineAdNetwork::close() {
    if (!screen_) return false;
    // Does not wait for canClose(), so a rewarded video closed early ends without its reward.
    endScreen(screen_->ended ? ShowResult::Finished : ShowResult::Skipped);
    return true;
}

// Answers from the audio itself, so it is false without one even while an ad is up.
bool OfflineAdNetwork::quietsGame() const { return audio_ != nullptr && audio_->quiet(); }

void OfflineAdNetwork::refreshLook() {
    // Before attach() there is nothing to draw, and the call is dropped.
    if (host_ != nullptr) host_->refresh();
}

std::vector<OfflineAdNetwork::AdInfo> OfflineAdNetwork::ads() const {
    std::vector<AdInfo> out;
    for (const auto& [id, e] : ads_) out.push_back({id, e.kind, e.stage});
    return out;
}

std::vector<OfflineAdNetwork::PlacementInfo> OfflineAdNetwork::placementStates() const {
    std::vector<PlacementInfo> out;
    // Follows the order of the settings and lists only configured names. One that has never
    // started loading appears as neither ready nor loading.
    for (const auto& name : settings_.placements) {
        auto it = placementStates_.find(name);
        out.push_back({name, it != placementStates_.end() && it->second.ready,
                       it != placementStates_.end() && it->second.loading});
    }
    return out;
}

OfflineAdNetwork::BannerInfo OfflineAdNetwork::banner() const {
    // There is no loading flag for the banner; a pending banner load is the only sign of it.
    const bool loading = std::any_of(loads_.begin(), loads_.end(),
                                     [](const auto& l) { return l.second.target == LoadTarget::Banner; });
    return {bannerPosition_, bannerLoaded_, loading, bannerShown_};
}

const char* adStageName(OfflineAdNetwork::AdStage stage) {
    using S = OfflineAdNetwork::AdStage;
    switch (stage) {
        case S::Created: return "created";
        case S::Loading: return "loading";
        case S::Loaded: return "loaded";
        case S::Failed: return "failed";
        case S::Waiting: return "waiting";
        case S::Showing: return "showing";
        case S::Closed: return "closed";
        case S::Destroyed: return "destroyed";
    }
    // Reached only by a value outside the enum.
    return "created";
}

const char* screenKindName(OfflineAdNetwork::ScreenKind kind) {
    using K = OfflineAdNetwork::ScreenKind;
    switch (kind) {
        case K::Rewarded: return "rewarded";
        case K::Interstitial: return "interstitial";
        case K::PlacementVideo: return "placement";
    }
    return "rewarded";
}

const char* bannerPositionName(BannerPosition position) {
    switch (position) {
        case BannerPosition::TopLeft: return "top-left";
        case BannerPosition::TopCenter: return "top-center";
        case BannerPosition::TopRight: return "top-right";
        case BannerPosition::Center: return "center";
        case BannerPosition::BottomLeft: return "bottom-left";
        case BannerPosition::BottomCenter: return "bottom-center";
        case BannerPosition::BottomRight: return "bottom-right";
    }
    // Used only for a value the switch does not name.
    return "bottom-center";
}

}  // namespace kq
