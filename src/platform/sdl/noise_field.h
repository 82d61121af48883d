#pragma once

#include <cstdint>
#include <vector>

namespace kq::sdl {

// A cloudy pattern over w × h pixels, as levels 0..255 spread evenly: each level covers about the same share of
// the picture, so a dissolve eats equal areas in equal times. One byte a pixel, nothing more is kept.
class NoiseField {
public:
    static constexpr int kLevels = 256;

    // `cells`: noise cells across the width.
    NoiseField(int w, int h, float cells);

    int width() const { return w_; }
    int height() const { return h_; }
    std::uint8_t level(std::size_t pixel) const { return levels_[pixel]; }
    const std::uint8_t* levels() const { return levels_.data(); }
    std::size_t bytes() const { return levels_.size(); }

private:
    int w_;
    int h_;
    std::vector<std::uint8_t> levels_;
};

}  // namespace kq::sdl
