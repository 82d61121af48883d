#include "platform/ads/placement_ad_sdk.h"

#include <algorithm>

namespace kq {

const char* showResultName(ShowResult result) {
    switch (result) {
        case ShowResult::Failed: return "failed";
        case ShowResult::Skipped: return "skipped";
        case ShowResult::Finished: return "finished";
    }
    return "failed";
}

void PlacementAdSdk::addListener(PlacementListener& listener) {
    // Dead entries go first because a new listener may sit at a dead one's address; the pointer
    // check below would then take it for registered and never add it.
    std::erase_if(listeners_, [](const Registration& r) { return r.alive.expired(); });
    for (const auto& r : listeners_) {
        if (r.listener == &listener) return;
    }
    listeners_.push_back({&listener, listener.watch()});
}

std::size_t PlacementAdSdk::listenerCount() const {
    return static_cast<std::size_t>(
        std::count_if(listeners_.begin(), listeners_.end(), [](const Registration& r) { return !r.alive.expired(); }));
}

void PlacementAdSdk::notifyAll(std::function<void(PlacementListener&)> f) {
    events_.push(self_, [this, f = std::move(f)] {
        // A listener may register others or go while being told; work from a copy and check each one.
        const auto copies = listeners_;
        for (const auto& r : copies) {
            if (!r.alive.expired()) f(*r.listener);
        }
    });
}

void PlacementAdSdk::notifyReady(const std::string& placement) {
    // Captured by value: the event runs later, when the caller's string may be gone.
    notifyAll([placement](PlacementListener& l) { l.onReady(placement); });
}

void PlacementAdSdk::notifyDidError(const std::string& message) {
    notifyAll([message](PlacementListener& l) { l.onDidError(message); });
}

void PlacementAdSdk::notifyDidStart(const std::string& placement) {
    notifyAll([placement](PlacementListener& l) { l.onDidStart(placement); });
}

ShowId PlacementAdSdk::show(const std::string& placement) {
    // Numbered before the implementation runs: it may end the show at once (a placement that is not ready).
    const ShowId id = ++lastShow_;
    asked_.push_back({id, placement});
    showPlacement(placement);
    return id;
}

void PlacementAdSdk::notifyDidFinish(const std::string& placement, ShowResult result) {
    ShowId id = 0;
    const auto it =
        std::find_if(asked_.begin(), asked_.end(), [&](const AskedShow& a) { return a.placement == placement; });
    if (it != asked_.end()) {
        id = it->id;
        asked_.erase(it);
    }
    notifyAll([placement, result, id](PlacementListener& l) { l.onDidFinish(placement, result, id); });
}

}  // namespace kq
