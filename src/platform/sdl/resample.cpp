#include "platform/sdl/resample.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <future>
#include <vector>

namespace kq::sdl {

namespace {

struct Taps {
    std::vector<int> first;      // per target position: first source index
    std::vector<int> count;      // and how many follow
    std::vector<float> weights;  // flattened, count[t] each, summing to 1
    std::vector<int> offset;     // where target t's weights start
    int widest = 1;
};

// Shrinking averages each target pixel's footprint (a box with partial edge pixels); growing interpolates
// between the two nearest source pixels.
Taps taps(int from, int to) {
    Taps t;
    t.first.resize(static_cast<std::size_t>(to));
    t.count.resize(static_cast<std::size_t>(to));
    t.offset.resize(static_cast<std::size_t>(to));
    const double step = static_cast<double>(from) / static_cast<double>(to);
    for (int i = 0; i < to; ++i) {
        const auto at = static_cast<std::size_t>(i);
        t.offset[at] = static_cast<int>(t.weights.size());
        if (step >= 1.0) {
            const double lo = i * step;
            const double hi = lo + step;
            const int a = static_cast<int>(std::floor(lo));
            const int b = std::min(static_cast<int>(std::ceil(hi)), from);
            t.first[at] = a;
            for (int s = a; s < b; ++s) {
                const double cover = std::min(hi, s + 1.0) - std::max(lo, static_cast<double>(s));
                t.weights.push_back(static_cast<float>(cover / step));
            }
            t.count[at] = b - a;
        } else {
            const double centre = (i + 0.5) * step - 0.5;
            const int a = std::clamp(static_cast<int>(std::floor(centre)), 0, from - 1);
            const int b = std::min(a + 1, from - 1);
            const float f = static_cast<float>(std::clamp(centre - a, 0.0, 1.0));
            t.first[at] = a;
            if (b == a) {
                t.weights.push_back(1.0f);
                t.count[at] = 1;
            } else {
                t.weights.push_back(1.0f - f);
                t.weights.push_back(f);
                t.count[at] = 2;
            }
        }
        t.widest = std::max(t.widest, t.count[at]);
    }
    return t;
}

using RowAt = std::function<const Uint8*(int)>;
using RowTarget = std::function<Uint32*(int)>;

// Reads any 3- or 4-byte RGB(A) layout SDL decodes into, without converting the whole picture first.
struct Reader {
    const SDL_PixelFormat* f;
    int bytes;
    Uint32 word(const Uint8* p) const {
        if (bytes == 4) {
            Uint32 v;
            std::memcpy(&v, p, 4);
            return v;
        }
        return static_cast<Uint32>(p[0]) | (static_cast<Uint32>(p[1]) << 8) | (static_cast<Uint32>(p[2]) << 16);
    }
    // One source row as premultiplied floats, r g b a per pixel.
    void row(const Uint8* src, int w, float* out) const {
        const bool alpha = f->Amask != 0;
        for (int x = 0; x < w; ++x) {
            const Uint32 v = word(src + static_cast<std::ptrdiff_t>(x) * bytes);
            const float a = alpha ? static_cast<float>((v & f->Amask) >> f->Ashift) * (1.0f / 255.0f) : 1.0f;
            out[0] = static_cast<float>((v & f->Rmask) >> f->Rshift) * a;
            out[1] = static_cast<float>((v & f->Gmask) >> f->Gshift) * a;
            out[2] = static_cast<float>((v & f->Bmask) >> f->Bshift) * a;
            out[3] = a;
            out += 4;
        }
    }
};

// Opaque pictures (most of a screen: backgrounds, portraits) in whole numbers: weights in 1/65536, no alpha.
bool resampleOpaque(const RowAt& rowAt, const Reader& reader, const Taps& across, const Taps& down, int w, int h,
                    const RowTarget& target) {
    auto fixed = [](const Taps& t) {
        std::vector<std::uint32_t> out(t.weights.size());
        for (std::size_t i = 0; i < out.size(); ++i) out[i] = static_cast<std::uint32_t>(t.weights[i] * 65536.0f + 0.5f);
        return out;
    };
    const auto wa = fixed(across);
    const auto wd = fixed(down);
    const std::size_t ringSize = static_cast<std::size_t>(down.widest) + 1;
    const std::size_t rowWords = static_cast<std::size_t>(w) * 3;
    std::vector<std::uint32_t> ring(ringSize * rowWords);  // channel sums in 1/256 steps
    std::vector<int> ringRow(ringSize, -1);
    // Eight-bit channels at whole-byte places (SDL's decoders give nothing else): read the bytes where they lie.
    const SDL_PixelFormat* f = reader.f;
    const std::size_t step = static_cast<std::size_t>(reader.bytes);
    const std::size_t ro = f->Rshift / 8;
    const std::size_t go = f->Gshift / 8;
    const std::size_t bo = f->Bshift / 8;
    auto wideRow = [&](int sy) -> const std::uint32_t* {
        const std::size_t slot = static_cast<std::size_t>(sy) % ringSize;
        std::uint32_t* out = &ring[slot * rowWords];
        if (ringRow[slot] == sy) return out;
        const Uint8* src = rowAt(sy);
        if (src == nullptr) return nullptr;
        ringRow[slot] = sy;
        for (int x = 0; x < w; ++x) {
            const auto at = static_cast<std::size_t>(x);
            const std::uint32_t* wt = &wa[static_cast<std::size_t>(across.offset[at])];
            const Uint8* in = src + static_cast<std::size_t>(across.first[at]) * step;
            const int n = across.count[at];
            std::uint32_t r = 0, g = 0, b = 0;
            for (int k = 0; k < n; ++k, in += step) {
                r += in[ro] * wt[k];
                g += in[go] * wt[k];
                b += in[bo] * wt[k];
            }
            std::uint32_t* o = out + at * 3;
            o[0] = r >> 8;
            o[1] = g >> 8;
            o[2] = b >> 8;
        }
        return out;
    };
    std::vector<std::uint64_t> acc(rowWords);
    for (int y = 0; y < h; ++y) {
        const auto at = static_cast<std::size_t>(y);
        std::fill(acc.begin(), acc.end(), 0u);
        const std::uint32_t* wt = &wd[static_cast<std::size_t>(down.offset[at])];
        for (int k = 0; k < down.count[at]; ++k) {
            const std::uint32_t* in = wideRow(down.first[at] + k);
            if (in == nullptr) return false;
            for (std::size_t i = 0; i < rowWords; ++i) acc[i] += static_cast<std::uint64_t>(in[i]) * wt[k];
        }
        Uint32* row = target(y);
        for (int x = 0; x < w; ++x) {
            const std::uint64_t* px = &acc[static_cast<std::size_t>(x) * 3];
            auto channel = [](std::uint64_t v) { return static_cast<Uint32>(std::min<std::uint64_t>((v + (1u << 23)) >> 24, 255)); };
            row[x] = 0xFF000000u | (channel(px[0]) << 16) | (channel(px[1]) << 8) | channel(px[2]);
        }
    }
    return true;
}

// Pictures with alpha (icons, cut-out art) in whole numbers too: colours weighed by their alpha, weights in
// 1/4096 so that a sum of colour × alpha × weight stays within 32 bits across and 64 bits down.
bool resampleAlpha(const RowAt& rowAt, const Reader& reader, const Taps& across, const Taps& down, int w, int h,
                   const RowTarget& target) {
    auto fixed = [](const Taps& t) {
        std::vector<std::uint32_t> out(t.weights.size());
        for (std::size_t i = 0; i < out.size(); ++i) out[i] = static_cast<std::uint32_t>(t.weights[i] * 4096.0f + 0.5f);
        return out;
    };
    const auto wa = fixed(across);
    const auto wd = fixed(down);
    const std::size_t ringSize = static_cast<std::size_t>(down.widest) + 1;
    const std::size_t rowWords = static_cast<std::size_t>(w) * 4;
    std::vector<std::uint32_t> ring(ringSize * rowWords);  // r·a, g·a, b·a and a, weighed
    std::vector<int> ringRow(ringSize, -1);
    const SDL_PixelFormat* f = reader.f;
    const std::size_t step = static_cast<std::size_t>(reader.bytes);
    const std::size_t ro = f->Rshift / 8;
    const std::size_t go = f->Gshift / 8;
    const std::size_t bo = f->Bshift / 8;
    const std::size_t ao = f->Ashift / 8;
    auto wideRow = [&](int sy) -> const std::uint32_t* {
        const std::size_t slot = static_cast<std::size_t>(sy) % ringSize;
        std::uint32_t* out = &ring[slot * rowWords];
        if (ringRow[slot] == sy) return out;
        const Uint8* src = rowAt(sy);
        if (src == nullptr) return nullptr;
        ringRow[slot] = sy;
        for (int x = 0; x < w; ++x) {
            const auto at = static_cast<std::size_t>(x);
            const std::uint32_t* wt = &wa[static_cast<std::size_t>(across.offset[at])];
            const Uint8* in = src + static_cast<std::size_t>(across.first[at]) * step;
            const int n = across.count[at];
            std::uint32_t r = 0, g = 0, b = 0, a = 0;
            for (int k = 0; k < n; ++k, in += step) {
                const std::uint32_t aw = in[ao] * wt[k];
                r += in[ro] * aw;
                g += in[go] * aw;
                b += in[bo] * aw;
                a += aw;
            }
            std::uint32_t* o = out + at * 4;
            o[0] = r;
            o[1] = g;
            o[2] = b;
            o[3] = a;
        }
        return out;
    };
    std::vector<std::uint64_t> acc(rowWords);
    constexpr double kWhole = 4096.0 * 4096.0;
    for (int y = 0; y < h; ++y) {
        const auto at = static_cast<std::size_t>(y);
        std::fill(acc.begin(), acc.end(), 0u);
        const std::uint32_t* wt = &wd[static_cast<std::size_t>(down.offset[at])];
        for (int k = 0; k < down.count[at]; ++k) {
            const std::uint32_t* in = wideRow(down.first[at] + k);
            if (in == nullptr) return false;
            for (std::size_t i = 0; i < rowWords; ++i) acc[i] += static_cast<std::uint64_t>(in[i]) * wt[k];
        }
        Uint32* row = target(y);
        for (int x = 0; x < w; ++x) {
            const std::uint64_t* px = &acc[static_cast<std::size_t>(x) * 4];
            const double a = static_cast<double>(px[3]);
            const auto alpha = static_cast<Uint32>(std::min(a / kWhole + 0.5, 255.0));
            if (alpha == 0) {
                row[x] = 0;
                continue;
            }
            const double un = 1.0 / a;  // back to straight colours
            auto channel = [&](std::uint64_t v) { return static_cast<Uint32>(std::min(static_cast<double>(v) * un + 0.5, 255.0)); };
            row[x] = (alpha << 24) | (channel(px[0]) << 16) | (channel(px[1]) << 8) | channel(px[2]);
        }
    }
    return true;
}

// The common case of art made for the reference shown at a whole fraction of it (1080 on a 540 window): plain
// k × k averages of opaque pixels. The pixel size is fixed at compile time so the loops stay tight.
template <std::size_t Step>
SurfacePtr shrinkWhole(SDL_Surface* source, int k, int w, int h, std::size_t ro, std::size_t go, std::size_t bo) {
    SurfacePtr result = makeSurface(w, h);
    if (!result) return nullptr;
    const std::size_t n = static_cast<std::size_t>(w);
    const std::size_t kk = static_cast<std::size_t>(k);
    const std::uint64_t area = static_cast<std::uint64_t>(k) * static_cast<std::uint64_t>(k);
    const std::uint64_t inverse = ((std::uint64_t{1} << 32) + area - 1) / area;  // no division per pixel
    auto mean = [&](std::uint32_t v) { return static_cast<Uint32>(((v + area / 2) * inverse) >> 32); };
    auto band = [&](int y0, int y1) {
        std::vector<std::uint32_t> r(n), g(n), b(n);
        for (int y = y0; y < y1; ++y) {
            std::fill(r.begin(), r.end(), 0u);
            std::fill(g.begin(), g.end(), 0u);
            std::fill(b.begin(), b.end(), 0u);
            for (int dy = 0; dy < k; ++dy) {
                const Uint8* src = static_cast<const Uint8*>(source->pixels) + static_cast<std::ptrdiff_t>(y * k + dy) * source->pitch;
                for (std::size_t x = 0; x < n; ++x) {
                    const Uint8* in = src + x * kk * Step;
                    std::uint32_t sr = 0, sg = 0, sb = 0;
                    for (std::size_t dx = 0; dx < kk; ++dx, in += Step) {
                        sr += in[ro];
                        sg += in[go];
                        sb += in[bo];
                    }
                    r[x] += sr;
                    g[x] += sg;
                    b[x] += sb;
                }
            }
            Uint32* row = pixelRow(result.get(), y);
            for (std::size_t x = 0; x < n; ++x) {
                row[x] = 0xFF000000u | (mean(r[x]) << 16) | (mean(g[x]) << 8) | mean(b[x]);
            }
        }
    };
    // A full-screen background is millions of source pixels; its rows are independent, so bands of them go to
    // threads of their own. Small pictures are not worth starting a thread for.
    constexpr int kBands = 4;
    if (static_cast<long>(w) * h * k * k < 1'000'000L || h < kBands) {
        band(0, h);
        return result;
    }
    std::vector<std::future<void>> others;
    for (int i = 1; i < kBands; ++i) others.push_back(std::async(std::launch::async, band, h * i / kBands, h * (i + 1) / kBands));
    band(0, h / kBands);
    for (auto& f : others) f.wait();
    return result;
}

// Any picture, its rows read through `rowAt` in increasing order (each at most once).
bool resampleRows(const RowAt& rowAt, const Reader& reader, int sw, int sh, int w, int h, const RowTarget& target) {
    const SDL_PixelFormat* f = reader.f;
    const bool byteChannels = SDL_BYTEORDER == SDL_LIL_ENDIAN && f->Rmask == 0xFFu << f->Rshift &&
                              f->Gmask == 0xFFu << f->Gshift && f->Bmask == 0xFFu << f->Bshift;
    const Taps across = taps(sw, w);
    const Taps down = taps(sh, h);
    if (f->Amask == 0 && byteChannels) return resampleOpaque(rowAt, reader, across, down, w, h, target);
    if (byteChannels && f->Amask == 0xFFu << f->Ashift) return resampleAlpha(rowAt, reader, across, down, w, h, target);
    // Rows resampled across, premultiplied, kept in a small ring: each target row needs only a few source rows,
    // and neighbours share them. A big picture never needs a full float copy.
    const std::size_t ringSize = static_cast<std::size_t>(down.widest) + 1;
    const std::size_t rowFloats = static_cast<std::size_t>(w) * 4;
    std::vector<float> ring(ringSize * rowFloats);
    std::vector<int> ringRow(ringSize, -1);
    std::vector<float> line(static_cast<std::size_t>(sw) * 4);
    auto wideRow = [&](int sy) -> const float* {
        const std::size_t slot = static_cast<std::size_t>(sy) % ringSize;
        float* out = &ring[slot * rowFloats];
        if (ringRow[slot] == sy) return out;
        const Uint8* src = rowAt(sy);
        if (src == nullptr) return nullptr;
        ringRow[slot] = sy;
        reader.row(src, sw, line.data());
        for (int x = 0; x < w; ++x) {
            const auto at = static_cast<std::size_t>(x);
            const float* wt = &across.weights[static_cast<std::size_t>(across.offset[at])];
            const float* in = &line[static_cast<std::size_t>(across.first[at]) * 4];
            float r = 0, g = 0, b = 0, a = 0;
            for (int k = 0; k < across.count[at]; ++k, in += 4) {
                r += in[0] * wt[k];
                g += in[1] * wt[k];
                b += in[2] * wt[k];
                a += in[3] * wt[k];
            }
            float* o = out + at * 4;
            o[0] = r;
            o[1] = g;
            o[2] = b;
            o[3] = a;
        }
        return out;
    };
    std::vector<float> acc(rowFloats);
    for (int y = 0; y < h; ++y) {
        const auto at = static_cast<std::size_t>(y);
        std::fill(acc.begin(), acc.end(), 0.0f);
        const float* wt = &down.weights[static_cast<std::size_t>(down.offset[at])];
        for (int k = 0; k < down.count[at]; ++k) {
            const float* in = wideRow(down.first[at] + k);
            if (in == nullptr) return false;
            for (std::size_t i = 0; i < rowFloats; ++i) acc[i] += in[i] * wt[k];
        }
        Uint32* row = target(y);
        for (int x = 0; x < w; ++x) {
            const float* px = &acc[static_cast<std::size_t>(x) * 4];
            const float a = std::clamp(px[3], 0.0f, 1.0f);
            const Uint32 alpha = static_cast<Uint32>(a * 255.0f + 0.5f);
            if (alpha == 0) {
                row[x] = 0;
                continue;
            }
            const float un = 1.0f / a;
            auto channel = [&](float v) { return static_cast<Uint32>(std::clamp(v * un + 0.5f, 0.0f, 255.0f)); };
            row[x] = (alpha << 24) | (channel(px[0]) << 16) | (channel(px[1]) << 8) | channel(px[2]);
        }
    }
    return true;
}

}  // namespace

SurfacePtr resample(SDL_Surface* source, int w, int h) {
    if (source == nullptr || w <= 0 || h <= 0 || source->w <= 0 || source->h <= 0) return nullptr;
    SurfacePtr converted;
    const int bytes = source->format->BytesPerPixel;
    if ((bytes != 3 && bytes != 4) || SDL_ISPIXELFORMAT_INDEXED(source->format->format)) {
        converted.reset(SDL_ConvertSurfaceFormat(source, SDL_PIXELFORMAT_ARGB8888, 0));
        if (!converted) return nullptr;
        source = converted.get();
    }
    const Reader reader{source->format, source->format->BytesPerPixel};
    const int sw = source->w;
    const int sh = source->h;
    const SDL_PixelFormat* f = source->format;
    const bool byteChannels = SDL_BYTEORDER == SDL_LIL_ENDIAN && f->Rmask == 0xFFu << f->Rshift &&
                              f->Gmask == 0xFFu << f->Gshift && f->Bmask == 0xFFu << f->Bshift;
    if (f->Amask == 0 && byteChannels && sw % w == 0 && sh % h == 0 && sw / w == sh / h) {
        const std::size_t ro = f->Rshift / 8u;
        const std::size_t go = f->Gshift / 8u;
        const std::size_t bo = f->Bshift / 8u;
        return reader.bytes == 3 ? shrinkWhole<3>(source, sw / w, w, h, ro, go, bo)
                                 : shrinkWhole<4>(source, sw / w, w, h, ro, go, bo);
    }
    const RowAt rowAt = [source](int y) {
        return static_cast<const Uint8*>(source->pixels) + static_cast<std::ptrdiff_t>(y) * source->pitch;
    };
    SurfacePtr result = makeSurface(w, h);
    if (!result || !resampleRows(rowAt, reader, sw, sh, w, h, [&](int y) { return pixelRow(result.get(), y); })) return nullptr;
    return result;
}

bool resample(const RowSource& source, int w, int h, const RowTarget& target) {
    if (!source.row || !target || w <= 0 || h <= 0 || source.w <= 0 || source.h <= 0) return false;
    std::unique_ptr<SDL_PixelFormat, void (*)(SDL_PixelFormat*)> format(SDL_AllocFormat(source.format), SDL_FreeFormat);
    if (!format || (format->BytesPerPixel != 3 && format->BytesPerPixel != 4) || SDL_ISPIXELFORMAT_INDEXED(source.format)) {
        return false;
    }
    return resampleRows(source.row, Reader{format.get(), format->BytesPerPixel}, source.w, source.h, w, h, target);
}

}  // namespace kq::sdl
