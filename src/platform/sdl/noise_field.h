#pragma once

#include <cstdint>
#include <vector>

namespace kq::sdl {

// A cloudy pattern over w × h pixels, as levels 0..255 spread evenly (each level covers the same share of the
// picture, so a dissolve eats equal areas in equal times), and the pixels grouped by level so that a moving
// threshold touches only the pixels it passes.
class NoiseField {
public:
    static constexpr int kLevels = 256;

    // `cells`: noise cells across the width.
    NoiseField(int w, int h, float cells);

    int width() const { return w_; }
    int height() const { return h_; }
    std::uint8_t level(std::size_t pixel) const { return levels_[pixel]; }
    // Pixels at level l: pixelsAt(l) .. pixelsAt(l + 1) in byLevel().
    std::size_t firstAt(int level) const { return starts_[static_cast<std::size_t>(level)]; }
    const std::vector<std::uint32_t>& byLevel() const { return order_; }

private:
    int w_;
    int h_;
    std::vector<std::uint8_t> levels_;
    std::vector<std::uint32_t> order_;
    std::vector<std::size_t> starts_;  // kLevels + 1 entries
};

}  // namespace kq::sdl
