#include "platform/sdl/resample.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace kq::sdl {

namespace {

struct Tap {
    int index;
    float weight;
};

// For each target position, the source positions and weights of a tent filter as wide as the scale step.
std::vector<std::vector<Tap>> taps(int from, int to) {
    std::vector<std::vector<Tap>> out(static_cast<std::size_t>(to));
    const float step = static_cast<float>(from) / static_cast<float>(to);
    const float support = std::max(step, 1.0f);
    for (int t = 0; t < to; ++t) {
        const float centre = (static_cast<float>(t) + 0.5f) * step - 0.5f;
        const int lo = static_cast<int>(std::floor(centre - support));
        const int hi = static_cast<int>(std::ceil(centre + support));
        auto& list = out[static_cast<std::size_t>(t)];
        float total = 0.0f;
        for (int s = lo; s <= hi; ++s) {
            const float wgt = 1.0f - std::abs(static_cast<float>(s) - centre) / support;
            if (wgt <= 0.0f) continue;
            list.push_back({std::clamp(s, 0, from - 1), wgt});
            total += wgt;
        }
        if (list.empty()) list.push_back({std::clamp(static_cast<int>(std::lround(centre)), 0, from - 1), 1.0f});
        if (total > 0.0f) {
            for (auto& tap : list) tap.weight /= total;
        }
    }
    return out;
}

}  // namespace

SurfacePtr resample(SDL_Surface* source, int w, int h) {
    if (source == nullptr || w <= 0 || h <= 0 || source->w <= 0 || source->h <= 0) return nullptr;
    SurfacePtr src;
    if (source->format->format != SDL_PIXELFORMAT_ARGB8888) {
        src.reset(SDL_ConvertSurfaceFormat(source, SDL_PIXELFORMAT_ARGB8888, 0));
        if (!src) return nullptr;
        source = src.get();
    }
    const int sw = source->w;
    const int sh = source->h;
    const auto across = taps(sw, w);
    const auto down = taps(sh, h);
    // Rows resampled across, premultiplied, kept in a small ring: each target row needs only a few source rows,
    // and neighbours share them. Big pictures never need a full float copy.
    std::size_t ringSize = 1;
    for (const auto& list : down) ringSize = std::max(ringSize, list.size());
    const std::size_t rowFloats = static_cast<std::size_t>(w) * 4;
    std::vector<std::vector<float>> ring(ringSize, std::vector<float>(rowFloats));
    std::vector<int> ringRow(ringSize, -1);
    auto wideRow = [&](int sy) -> const std::vector<float>& {
        const std::size_t slot = static_cast<std::size_t>(sy) % ringSize;
        auto& out = ring[slot];
        if (ringRow[slot] == sy) return out;
        ringRow[slot] = sy;
        std::fill(out.begin(), out.end(), 0.0f);
        const Uint32* row = pixelRow(source, sy);
        for (int x = 0; x < w; ++x) {
            float* o = &out[static_cast<std::size_t>(x) * 4];
            for (const Tap& t : across[static_cast<std::size_t>(x)]) {
                const Uint32 p = row[t.index];
                const float a = static_cast<float>(p >> 24) / 255.0f * t.weight;
                o[0] += static_cast<float>((p >> 16) & 0xFF) * a;
                o[1] += static_cast<float>((p >> 8) & 0xFF) * a;
                o[2] += static_cast<float>(p & 0xFF) * a;
                o[3] += a;
            }
        }
        return out;
    };
    SurfacePtr result = makeSurface(w, h);
    if (!result) return nullptr;
    std::vector<float> acc(rowFloats);
    for (int y = 0; y < h; ++y) {
        std::fill(acc.begin(), acc.end(), 0.0f);
        for (const Tap& t : down[static_cast<std::size_t>(y)]) {
            const auto& in = wideRow(t.index);
            for (std::size_t i = 0; i < rowFloats; ++i) acc[i] += in[i] * t.weight;
        }
        Uint32* row = pixelRow(result.get(), y);
        for (int x = 0; x < w; ++x) {
            const float* px = &acc[static_cast<std::size_t>(x) * 4];
            const float a = std::clamp(px[3], 0.0f, 1.0f);
            auto channel = [&](int c) -> Uint32 {
                if (a <= 0.0f) return 0;
                return static_cast<Uint32>(std::clamp(std::lround(px[c] / a), 0L, 255L));
            };
            const Uint32 alpha = static_cast<Uint32>(std::lround(a * 255.0f));
            row[x] = (alpha << 24) | (channel(0) << 16) | (channel(1) << 8) | channel(2);
        }
    }
    return result;
}

}  // namespace kq::sdl
