#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace kavren::app {

// What the driver keeps between two `events`: the first entries up to a bound, and a count of the rest, so a
// script that never asks cannot make the game grow without end.
template <class T>
class DriveRecord {
public:
    static constexpr std::size_t kKept = 1000;

    struct Taken {
        std::vector<T> items;
        std::size_t dropped = 0;
    };

    void add(T item) {
        if (items_.size() < kKept) {
            items_.push_back(std::move(item));
        } else {
            ++dropped_;
        }
    }

    // Everything since the last take, and how much more there was.
    Taken take() {
        Taken taken{std::exchange(items_, {}), std::exchange(dropped_, 0)};
        return taken;
    }

private:
    std::vector<T> items_;
    std::size_t dropped_ = 0;
};

}  // namespace kavren::app
