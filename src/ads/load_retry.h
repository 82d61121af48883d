#pragma once

#include <algorithm>

namespace kavren {

// How long a component waits before loading again after a failed load: 2 s, then twice as long after each
// failure in a row, never more than a minute. A load that succeeds starts the count over.
class LoadRetry {
public:
    static constexpr double kFirst = 2.0;
    static constexpr double kLongest = 60.0;

    double next() {
        const double wait = wait_;
        wait_ = std::min(wait_ * 2.0, kLongest);
        return wait;
    }
    void reset() { wait_ = kFirst; }

private:
    double wait_ = kFirst;
};

}  // namespace kavren
