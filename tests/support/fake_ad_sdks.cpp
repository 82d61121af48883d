/*
 * Implements the two fake ad SDKs. For ad units, each created object shares a Record with the SDK:
 * the game's calls change it from one side, the test's calls from the other, and the test reaches
 * the object through a raw pointer that may be used only until the record is marked gone. For
 * placements there are no ad objects; banner callbacks are kept with a weak watch on their owner,
 * and the test answers loads oldest first and shows by the latest one.
 */
#include "support/fake_ad_sdks.h"

#include <algorithm>
#include <stdexcept>
#include <type_traits>

namespace kq {

// The test's hand on one fake ad object.
class FakeAdHand {
public:
    // An interface without template parameters, so one Entry type can point at rewarded and
    // interstitial fakes alike.
    virtual ~FakeAdHand() = default;
    virtual void fireLoaded() = 0;
    virtual void fireFailed(const std::string& message) = 0;
    virtual void fireOpening() = 0;
    virtual void fireEarned(const RewardItem& reward) = 0;
    virtual void fireClosed() = 0;
    virtual void fireLeaving() = 0;
};

// The game owns the ad object, so the pointer here dangles once that object is deleted. The record
// is shared and outlives it, which is why each use of hand is preceded by a check of gone.
struct FakeAdUnitSdk::Entry {
    std::shared_ptr<Record> record;
    FakeAdHand* hand = nullptr;  // valid while !record->gone
};

namespace {

template <class Base>
class FakeAdBase : public Base, public FakeAdHand {
public:
    FakeAdBase(AdEventQueue& events, std::shared_ptr<FakeAdUnitSdk::Record> record)
        : Base(events), record_(std::move(record)) {}
    // Dropping an ad sets gone but leaves destroyed false, so a test can tell a dropped ad from
    // one ended through destroy().
    ~FakeAdBase() override { record_->gone = true; }

    // Only counts the request. The ad becomes loaded when the test calls finishLoad().
    void load(const AdRequest&) override { ++record_->loads; }
    bool isLoaded() const override { return record_->loaded && !record_->destroyed; }
    // Every call is counted, even one that shows nothing. A successful show uses up the load, so
    // the next one needs another finishLoad(), and it clears earned so that the new viewing can
    // pay its own reward. A load finished during a viewing does not allow a second show until
    // close().
    void show() override {
        ++record_->shows;
        if (!isLoaded() || record_->showing) return;
        record_->loaded = false;
        record_->showing = true;
        record_->earned = false;
    }

    void fireLoaded() override { this->raiseLoaded(); }
    void fireFailed(const std::string& m) override { this->raiseFailedToLoad(m); }
    void fireOpening() override { this->raiseOpening(); }
    void fireClosed() override { this->raiseClosed(); }
    void fireLeaving() override { this->raiseLeavingApplication(); }
    void fireEarned(const RewardItem& r) override {
        // Interstitials have no reward event to raise, so the call is compiled only for rewarded
        // ads.
        if constexpr (std::is_base_of_v<RewardedAd, Base>) this->raiseEarnedReward(r);
    }

protected:
    // Marks the record gone while the object itself may live on, so later calls from the test
    // return early and raise nothing more.
    void release() {
        record_->destroyed = true;
        record_->gone = true;
        record_->loaded = false;
        record_->showing = false;
        this->endDeliveries();
    }

private:
    std::shared_ptr<FakeAdUnitSdk::Record> record_;
};

class FakeRewardedAd final : public FakeAdBase<RewardedAd> {
public:
    using FakeAdBase::FakeAdBase;
};

class FakeInterstitialAd final : public FakeAdBase<InterstitialAd> {
public:
    using FakeAdBase::FakeAdBase;
    void destroy() override { release(); }
};

}  // namespace

template <class Ad>
std::unique_ptr<Ad> FakeAdUnitSdk::make(Kind kind, const std::string& adUnitId) {
    auto record = std::make_shared<Record>();
    record->kind = kind;
    record->adUnitId = adUnitId;
    // The entry takes its raw pointer before ownership passes to the caller, and its place in ads_
    // is the index tests use. Entries are not removed, so an index stays good after its ad has
    // gone.
    auto ad = std::make_unique<Ad>(events(), record);
    ads_.push_back(std::make_shared<Entry>(Entry{record, ad.get()}));
    return ad;
}

std::unique_ptr<RewardedAd> FakeAdUnitSdk::createRewardedAd(const std::string& adUnitId) {
    return make<FakeRewardedAd>(Kind::Rewarded, adUnitId);
}

std::unique_ptr<InterstitialAd> FakeAdUnitSdk::createInterstitial(const std::string& adUnitId) {
    return make<FakeInterstitialAd>(Kind::Interstitial, adUnitId);
}

std::size_t FakeAdUnitSdk::last() const {
    // Without this check size() - 1 would wrap round to a huge index.
    if (ads_.empty()) throw std::logic_error("no ad has been created");
    return ads_.size() - 1;
}

FakeAdUnitSdk::Entry& FakeAdUnitSdk::entry(std::size_t index) const {
    if (index >= ads_.size()) throw std::out_of_range("no ad with that index");
    return *ads_[index];
}

const FakeAdUnitSdk::Record& FakeAdUnitSdk::record(std::size_t index) const { return *entry(index).record; }

std::size_t FakeAdUnitSdk::liveCount() const {
    return static_cast<std::size_t>(
        std::count_if(ads_.begin(), ads_.end(), [](const auto& e) { return !e->record->gone; }));
}

void FakeAdUnitSdk::finishLoad(std::size_t index) {
    auto& e = entry(index);
    if (e.record->gone) return;
    // The record changes before the event is raised, so a listener that asks isLoaded() already
    // gets true.
    e.record->loaded = true;
    e.hand->fireLoaded();
}

void FakeAdUnitSdk::failLoad(std::size_t index, const std::string& message) {
    auto& e = entry(index);
    if (e.record->gone) return;
    e.record->loaded = false;
    e.hand->fireFailed(message);
}

void FakeAdUnitSdk::open(std::size_t index) {
    auto& e = entry(index);
    if (!e.record->gone) e.hand->fireOpening();
}

// The check of gone comes first, so a call on a vanished ad returns quietly even where a live one
// would throw. A viewing runs show, earn, close: a second earn before the next successful show
// throws, and so does an earn after the close.
void FakeAdUnitSdk::earn(std::size_t index, RewardItem reward) {
    auto& e = entry(index);
    if (e.record->gone) return;
    if (e.record->kind != Kind::Rewarded) throw std::logic_error("an interstitial earns no reward");
    if (!e.record->showing) throw std::logic_error("a reward is earned only while the video is showing");
    if (e.record->earned) throw std::logic_error("one reward a viewing");
    e.record->earned = true;
    e.hand->fireEarned(reward);
}

void FakeAdUnitSdk::close(std::size_t index) {
    auto& e = entry(index);
    if (e.record->gone) return;
    if (!e.record->showing) throw std::logic_error("only a showing ad can be closed");
    e.record->showing = false;
    e.hand->fireClosed();
}

void FakeAdUnitSdk::leaveApplication(std::size_t index) {
    auto& e = entry(index);
    if (!e.record->gone) e.hand->fireLeaving();
}

bool FakePlacementAdSdk::isReady(const std::string& placement) const {
    return std::find(ready_.begin(), ready_.end(), placement) != ready_.end();
}

// Acts only on a change: setting a placement ready twice notifies once and keeps a single entry,
// so one erase clears it. The entry is added before the notification, so isReady() is already true
// for whoever hears it.
void FakePlacementAdSdk::setReady(const std::string& placement, bool ready) {
    const bool was = isReady(placement);
    if (ready && !was) {
        ready_.push_back(placement);
        notifyReady(placement);
    } else if (!ready && was) {
        std::erase(ready_, placement);
    }
}

void FakePlacementAdSdk::loadBanner(const std::string& placement, const Lifetime& owner,
                                    BannerLoadCallbacks callbacks) {
    bannerLoads.push_back(placement);
    pendingLoads_.push_back({owner.watch(), std::move(callbacks)});
}

void FakePlacementAdSdk::showBanner(const std::string& placement, const Lifetime& owner,
                                    BannerShowCallbacks callbacks) {
    bannerShows.push_back(placement);
    lastShow_ = ShowCall{owner.watch(), std::move(callbacks)};
}

bool FakePlacementAdSdk::finishBannerLoad() {
    if (pendingLoads_.empty()) return false;
    auto load = std::move(pendingLoads_.front());
    // The load leaves the queue before its callback is handed on, so a callback that asks for
    // another banner finds a consistent queue. The result is true even when no callback was set.
    pendingLoads_.erase(pendingLoads_.begin());
    if (load.callbacks.loaded) callBack(load.owner, std::move(load.callbacks.loaded));
    return true;
}

bool FakePlacementAdSdk::failBannerLoad(const std::string& message) {
    if (pendingLoads_.empty()) return false;
    auto load = std::move(pendingLoads_.front());
    pendingLoads_.erase(pendingLoads_.begin());
    if (load.callbacks.error) {
        // callBack takes a function without arguments, so the message is copied in and travels
        // with the callback.
        callBack(load.owner, [f = std::move(load.callbacks.error), message] { f(message); });
    }
    return true;
}

bool FakePlacementAdSdk::callLatestShow(std::function<void()> BannerShowCallbacks::*which) {
    if (!lastShow_) return false;
    // Copies the chosen callback instead of moving it out, so the same show can be clicked, shown
    // or hidden repeatedly. A banner load, by contrast, is answered once.
    if (auto f = lastShow_->callbacks.*which) callBack(lastShow_->owner, std::move(f));
    return true;
}

bool FakePlacementAdSdk::clickBanner() { return callLatestShow(&BannerShowCallbacks::clicked); }
bool FakePlacementAdSdk::bannerWasShown() { return callLatestShow(&BannerShowCallbacks::shown); }
bool FakePlacementAdSdk::bannerWasHidden() { return callLatestShow(&BannerShowCallbacks::hidden); }

}  // namespace kq
