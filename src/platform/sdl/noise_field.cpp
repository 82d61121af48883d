#include "platform/sdl/noise_field.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace kq::sdl {

namespace {

// A fixed hash of a lattice point, wrapped so the pattern tiles: the same picture dissolves the same way every time.
float lattice(int x, int y, int period, std::uint32_t salt) {
    x = ((x % period) + period) % period;
    y = ((y % period) + period) % period;
    std::uint32_t h = static_cast<std::uint32_t>(x) * 0x8DA6B343u ^ static_cast<std::uint32_t>(y) * 0xD8163841u ^ salt;
    h ^= h >> 13;
    h *= 0x5BD1E995u;
    h ^= h >> 15;
    return static_cast<float>(h & 0xFFFFFFu) / static_cast<float>(0xFFFFFF);
}

float smooth(float t) { return t * t * (3.0f - 2.0f * t); }

float valueNoise(float x, float y, int period, std::uint32_t salt) {
    const float fx = std::floor(x);
    const float fy = std::floor(y);
    const int ix = static_cast<int>(fx);
    const int iy = static_cast<int>(fy);
    const float u = smooth(x - fx);
    const float v = smooth(y - fy);
    const float a = lattice(ix, iy, period, salt);
    const float b = lattice(ix + 1, iy, period, salt);
    const float c = lattice(ix, iy + 1, period, salt);
    const float d = lattice(ix + 1, iy + 1, period, salt);
    return (a + (b - a) * u) + ((c + (d - c) * u) - (a + (b - a) * u)) * v;
}

}  // namespace

NoiseField::NoiseField() {
    // Two octaves: broad blotches with a ragged edge.
    constexpr int kRaw = 4096;
    constexpr float perPixel = static_cast<float>(kPeriod) / static_cast<float>(kSize);
    std::vector<std::uint16_t> raw(levels_.size());
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const float px = static_cast<float>(x) * perPixel;
            const float py = static_cast<float>(y) * perPixel;
            const float v = valueNoise(px, py, kPeriod, 0x9E3779B9u) * 0.7f +
                            valueNoise(px * 3.0f, py * 3.0f, kPeriod * 3, 0x7F4A7C15u) * 0.3f;
            raw[static_cast<std::size_t>(y) * kSize + static_cast<std::size_t>(x)] =
                static_cast<std::uint16_t>(std::clamp(static_cast<int>(v * kRaw), 0, kRaw - 1));
        }
    }
    // A pixel's level is the share of the pattern below its raw value: a histogram is all it takes.
    std::vector<std::size_t> below(kRaw + 1, 0);
    for (auto v : raw) ++below[static_cast<std::size_t>(v) + 1];
    for (std::size_t i = 1; i < below.size(); ++i) below[i] += below[i - 1];
    for (std::size_t i = 0; i < raw.size(); ++i) {
        levels_[i] = static_cast<std::uint8_t>((below[raw[i]] * kLevels) / raw.size());
    }
}

}  // namespace kq::sdl
