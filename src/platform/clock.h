#pragma once

namespace kq {

// Game time in seconds. Driven from outside: the frame loop (or a test) advances it.
class Clock {
public:
    double now() const { return now_; }
    double delta() const { return delta_; }
    void advance(double dt) {
        delta_ = dt;
        now_ += dt;
    }

private:
    double now_ = 0.0;
    double delta_ = 0.0;
};

}  // namespace kq
