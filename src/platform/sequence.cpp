/*
 * Starts a coroutine on a scheduler and books its wake-ups, whose ids let a destroyed frame cancel
 * the pending one.
 */
#include "platform/sequence.h"

#include "platform/scheduler.h"

namespace kq {

Sequence::promise_type::~promise_type() {
    if (scheduler != nullptr && pendingWake != 0) scheduler->cancel(pendingWake);
}

void Sequence::begin(Scheduler& scheduler) {
    if (!handle_ || handle_.promise().scheduler != nullptr) return;
    auto& p = handle_.promise();
    p.scheduler = &scheduler;
    p.time = scheduler.now();
    handle_.resume();
    if (p.failure) std::rethrow_exception(std::exchange(p.failure, {}));
}

void SecondsAwaiter::await_suspend(Sequence::Handle h) const {
    auto& p = h.promise();
    if (seconds <= 0.0) {
        p.pendingWake = p.scheduler->wakeNextFrame(h);
    } else {
        // Counted from the sequence's own time, not the clock: at 10.5, a 0.5 wait is due at 11.0
        // even if the frame runs late.
        p.pendingWake = p.scheduler->wakeAt(p.time + seconds, h);
    }
}

void NextFrameAwaiter::await_suspend(Sequence::Handle h) const {
    auto& p = h.promise();
    p.pendingWake = p.scheduler->wakeNextFrame(h);
}

}  // namespace kq
