#include "platform/sdl/noise_field.h"

#include <algorithm>
#include <cmath>
#include <future>
#include <thread>
#include <vector>

namespace kq::sdl {

namespace {

// A fixed hash of a lattice point: the same picture dissolves the same way every time.
float lattice(int x, int y, std::uint32_t salt) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 0x8DA6B343u ^ static_cast<std::uint32_t>(y) * 0xD8163841u ^ salt;
    h ^= h >> 13;
    h *= 0x5BD1E995u;
    h ^= h >> 15;
    return static_cast<float>(h & 0xFFFFFFu) / static_cast<float>(0xFFFFFF);
}

float smooth(float t) { return t * t * (3.0f - 2.0f * t); }

float valueNoise(float x, float y, std::uint32_t salt) {
    const float fx = std::floor(x);
    const float fy = std::floor(y);
    const int ix = static_cast<int>(fx);
    const int iy = static_cast<int>(fy);
    const float u = smooth(x - fx);
    const float v = smooth(y - fy);
    const float a = lattice(ix, iy, salt);
    const float b = lattice(ix + 1, iy, salt);
    const float c = lattice(ix, iy + 1, salt);
    const float d = lattice(ix + 1, iy + 1, salt);
    return (a + (b - a) * u) + ((c + (d - c) * u) - (a + (b - a) * u)) * v;
}

}  // namespace

NoiseField::NoiseField(int w, int h, float cells) : w_(std::max(w, 1)), h_(std::max(h, 1)) {
    const std::size_t n = static_cast<std::size_t>(w_) * static_cast<std::size_t>(h_);
    const float perPixel = std::max(cells, 1.0f) / static_cast<float>(w_);
    // Two octaves: broad blotches with a ragged edge.
    constexpr int kRaw = 4096;
    std::vector<std::uint16_t> raw(n);
    auto rows = [&](int y0, int y1) {
        for (int y = y0; y < y1; ++y) {
            for (int x = 0; x < w_; ++x) {
                const float px = static_cast<float>(x) * perPixel;
                const float py = static_cast<float>(y) * perPixel;
                const float v = valueNoise(px, py, 0x9E3779B9u) * 0.7f + valueNoise(px * 2.7f, py * 2.7f, 0x7F4A7C15u) * 0.3f;
                raw[static_cast<std::size_t>(y) * static_cast<std::size_t>(w_) + static_cast<std::size_t>(x)] =
                    static_cast<std::uint16_t>(std::clamp(static_cast<int>(v * kRaw), 0, kRaw - 1));
            }
        }
    };
    // A full-screen pattern is half a million pixels, worked out on the frame a dissolve starts: its rows are
    // independent, so bands of them go to threads of their own and the first frame does not stutter.
    const int bands = n < 100'000 ? 1 : static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 4u));
    std::vector<std::future<void>> others;
    for (int i = 1; i < bands; ++i) others.push_back(std::async(std::launch::async, rows, h_ * i / bands, h_ * (i + 1) / bands));
    rows(0, h_ / bands);
    for (auto& f : others) f.wait();
    // A pixel's level is the share of the picture below its raw value: a histogram is all it takes.
    std::vector<std::size_t> below(kRaw + 1, 0);
    for (auto v : raw) ++below[static_cast<std::size_t>(v) + 1];
    for (std::size_t i = 1; i < below.size(); ++i) below[i] += below[i - 1];
    std::uint8_t levelOf[kRaw];
    for (std::size_t v = 0; v < kRaw; ++v) levelOf[v] = static_cast<std::uint8_t>((below[v] * kLevels) / n);
    levels_.resize(n);
    for (std::size_t i = 0; i < n; ++i) levels_[i] = levelOf[raw[i]];
}

}  // namespace kq::sdl
