#pragma once

#include <cstdint>
#include <exception>
#include <utility>

#include "platform/std_compat.h"

namespace kq {

class Scheduler;

// A timed sequence: a coroutine whose steps are separated by waits.
//
//   Sequence WaitFade() { co_await seconds(0.5); removeCurrent(); draw(); }
//   run(WaitFade());   // runs at once up to the first wait
//
// The handle owns the coroutine frame; destroying it destroys the frame and drops any pending wake-up.
class [[nodiscard]] Sequence {
public:
    struct promise_type {
        Scheduler* scheduler = nullptr;
        // The time this sequence believes it is: the due time of the wait it resumed from, so that chained
        // waits add up exactly instead of drifting by the frame's overshoot.
        double time = 0.0;
        std::uint64_t pendingWake = 0;
        std::exception_ptr failure;

        Sequence get_return_object() noexcept {
            return Sequence(compat::coroutine_handle<promise_type>::from_promise(*this));
        }
        compat::suspend_always initial_suspend() noexcept { return {}; }
        compat::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { failure = std::current_exception(); }
        ~promise_type();
    };
    using Handle = compat::coroutine_handle<promise_type>;

    Sequence() = default;
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Sequence& operator=(Sequence&& other) noexcept {
        if (this != &other) {
            reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    ~Sequence() { reset(); }

    bool valid() const { return static_cast<bool>(handle_); }
    bool done() const { return !handle_ || handle_.done(); }

    // Attaches the sequence to a scheduler and runs it up to its first wait.
    void begin(Scheduler& scheduler);

private:
    explicit Sequence(Handle h) : handle_(h) {}
    void reset() {
        if (handle_) {
            handle_.destroy();
            handle_ = {};
        }
    }
    Handle handle_;
};

struct SecondsAwaiter {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const;
    void await_resume() const noexcept {}
};

struct NextFrameAwaiter {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const;
    void await_resume() const noexcept {}
};

// Resumes at the first frame whose clock has reached the sequence's time + d. A wait of zero or less is one frame.
inline SecondsAwaiter seconds(double d) { return SecondsAwaiter{d}; }
// Resumes on the next frame.
inline NextFrameAwaiter nextFrame() { return NextFrameAwaiter{}; }

}  // namespace kq
