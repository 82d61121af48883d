#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "platform/clock.h"
#include "platform/sequence.h"

namespace kq {

// Wakes suspended sequences when their wait is over. Owns no sequence: a sequence's owner destroys it, and the
// destroyed frame withdraws its own wake-up.
class Scheduler {
public:
    explicit Scheduler(const Clock& clock) : clock_(clock) {}
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    double now() const { return clock_.now(); }

    std::uint64_t wakeAt(double due, Sequence::Handle h);
    std::uint64_t wakeNextFrame(Sequence::Handle h);
    void cancel(std::uint64_t id);

    // Resumes every sequence whose wait is over at the clock's present time: those that asked for the next frame
    // before this call, and those whose due time has come, in due order. A sequence that waits again for a time
    // already reached (after a long frame) resumes again in the same call, so repeating sequences catch up.
    void runDue();

    std::size_t pending() const { return timed_.size() + frameWaiters_.size(); }
    // When runDue() next has something to resume: now while a sequence waits for the next frame, else the
    // earliest due time; infinity when nothing waits.
    double nextDue() const;

private:
    struct Wake {
        std::uint64_t id;
        Sequence::Handle handle;
    };
    void resume(Sequence::Handle h, double time);

    const Clock& clock_;
    std::uint64_t nextId_ = 1;
    std::multimap<double, Wake> timed_;
    std::vector<Wake> frameWaiters_;
    std::vector<Wake> resuming_;  // the frame waiters being resumed right now
};

}  // namespace kq
