#include "platform/scheduler.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace kq {

namespace {
// Frame steps like 1/60 do not add up exactly in binary; a wait due within this margin counts as reached.
constexpr double kTimeSlack = 1e-6;
}  // namespace

std::uint64_t Scheduler::wakeAt(double due, Sequence::Handle h) {
    const std::uint64_t id = nextId_++;
    timed_.emplace(due, Wake{id, h});
    return id;
}

std::uint64_t Scheduler::wakeNextFrame(Sequence::Handle h) {
    const std::uint64_t id = nextId_++;
    frameWaiters_.push_back(Wake{id, h});
    return id;
}

void Scheduler::cancel(std::uint64_t id) {
    for (auto it = timed_.begin(); it != timed_.end(); ++it) {
        if (it->second.id == id) {
            timed_.erase(it);
            return;
        }
    }
    for (auto* list : {&frameWaiters_, &resuming_}) {
        // Either list may be mid-walk, so blank the entry instead of erasing it.
        auto it = std::find_if(list->begin(), list->end(), [id](const Wake& w) { return w.id == id; });
        if (it != list->end()) it->handle = {};
    }
}

double Scheduler::nextDue() const {
    if (!frameWaiters_.empty()) return clock_.now();
    return timed_.empty() ? std::numeric_limits<double>::infinity() : timed_.begin()->first;
}

void Scheduler::resume(Sequence::Handle h, double time) {
    auto& p = h.promise();
    p.pendingWake = 0;
    p.time = time;
    h.resume();
    if (p.failure) std::rethrow_exception(std::exchange(p.failure, {}));
}

void Scheduler::runDue() {
    const double now = clock_.now();
    // Those that asked for "next frame" before this frame; any that ask again now wait for the frame after.
    resuming_.clear();
    resuming_.swap(frameWaiters_);
    for (std::size_t i = 0; i < resuming_.size(); ++i) {
        if (auto h = resuming_[i].handle) resume(h, now);
    }
    resuming_.clear();
    while (!timed_.empty() && timed_.begin()->first <= now + kTimeSlack) {
        auto node = timed_.extract(timed_.begin());
        resume(node.mapped().handle, node.key());
    }
}

}  // namespace kq
