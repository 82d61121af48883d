#pragma once

#include <array>
#include <cstdint>

namespace kq::sdl {

// One small cloudy pattern that tiles, as levels 0..255 spread evenly: each level covers about the same share of
// it, so a dissolve eats equal areas in equal times. Made once, the same every time; a dissolve stretches it over
// its picture so that `cells` noise cells fit across the picture's width.
class NoiseField {
public:
    static constexpr int kLevels = 256;
    static constexpr int kSize = 256;   // pixels on a side
    static constexpr int kPeriod = 8;   // cells across it

    NoiseField();

    std::uint8_t at(int x, int y) const {
        return levels_[static_cast<std::size_t>(y & (kSize - 1)) * kSize + static_cast<std::size_t>(x & (kSize - 1))];
    }
    static constexpr std::size_t bytes() { return static_cast<std::size_t>(kSize) * kSize; }

private:
    std::array<std::uint8_t, static_cast<std::size_t>(kSize) * kSize> levels_{};
};

}  // namespace kq::sdl
