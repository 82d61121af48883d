#include "platform/sdl/dissolve_painter.h"

#include <algorithm>
#include <cmath>

namespace kq::sdl {

namespace {

constexpr std::uint64_t kKeepNoise = 600;  // a noise pattern is kept ten seconds for the next dissolve

Uint32 lerpColor(Uint32 px, const Color& edge, float k) {
    auto mix = [k](Uint32 from, float to) {
        const float v = static_cast<float>(from) + (to * 255.0f - static_cast<float>(from)) * k;
        return static_cast<Uint32>(std::clamp(std::lround(v), 0L, 255L));
    };
    return (px & 0xFF000000u) | (mix((px >> 16) & 0xFF, edge.r) << 16) | (mix((px >> 8) & 0xFF, edge.g) << 8) |
           mix(px & 0xFF, edge.b);
}

// What each noise level shows at one cut: gone, glowing by some amount, or the picture itself.
struct Cut {
    float glow[NoiseField::kLevels];
    int goneBelow = 0;
    int shownFrom = NoiseField::kLevels;
    Color edge;

    Cut(float cut, const Color& edgeColor) : edge(edgeColor) {
        constexpr float levels = static_cast<float>(NoiseField::kLevels);
        const float band = DissolvePainter::kEdge * levels;
        for (int l = NoiseField::kLevels; l-- > 0;) {
            const float n = static_cast<float>(l) + 0.5f;
            glow[l] = 0.0f;
            if (n < cut) {
                goneBelow = std::max(goneBelow, l + 1);
            } else if (n < cut + band) {
                glow[l] = (1.0f - (n - cut) / band) * edge.a;
            } else {
                shownFrom = l;
            }
        }
    }

    void paint(const Uint32* from, const std::uint8_t* level, Uint32* to, int w) const {
        for (int x = 0; x < w; ++x) {
            const int l = level[x];
            to[x] = l < goneBelow ? 0u : l >= shownFrom ? from[x] : lerpColor(from[x], edge, glow[l]);
        }
    }
};

}  // namespace

const NoiseField& DissolvePainter::noise(const NoiseKey& key) {
    auto& slot = noises_[key];
    if (!slot.field) {
        slot.field = std::make_unique<NoiseField>(std::get<0>(key), std::get<1>(key), static_cast<float>(std::get<2>(key)) / 16.0f);
    }
    slot.lastFrame = frame_;
    return *slot.field;
}

SDL_Texture* DissolvePainter::band(int w) {
    if (band_ && bandW_ >= w) return band_.get();
    band_.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, kBandRows + 2));
    bandW_ = band_ ? w : 0;
    if (band_) SDL_SetTextureBlendMode(band_.get(), SDL_BLENDMODE_BLEND);
    return band_.get();
}

void DissolvePainter::draw(const Source& source, const std::function<SurfacePtr()>& make, float eaten,
                           const Material& material, const PixelRect& dst, float alpha) {
    if (source.w <= 0 || source.h <= 0 || alpha <= 0.0f) return;
    State& s = states_[source.owner];
    s.lastFrame = frame_;
    if (!s.pixels || !(s.source == source)) {
        s = State{};
        s.lastFrame = frame_;
        const int cells = static_cast<int>(std::lround(std::max(material.noiseScale, 1.0f) * 16.0f));
        s.noise = NoiseKey{source.w, source.h, cells};
        // The noise first: the memory it is worked out in is gone before the pixels arrive.
        noise(s.noise);
        SurfacePtr pixels = make();
        if (!pixels || pixels->w != source.w || pixels->h != source.h || pixels->format->format != SDL_PIXELFORMAT_ARGB8888) {
            return;
        }
        s.source = source;
        s.pixels = std::move(pixels);
    }
    const NoiseField& field = noise(s.noise);
    SDL_Texture* texture = band(source.w);
    if (texture == nullptr) return;

    // The cut runs from just below the lowest level (nothing gone, no glow yet) to the top (all gone).
    constexpr float levels = static_cast<float>(NoiseField::kLevels);
    const Cut cut(std::clamp(eaten, 0.0f, 1.0f) * (levels + kEdge * levels) - kEdge * levels, material.edge);
    SDL_SetTextureAlphaMod(texture, static_cast<Uint8>(std::lround(std::clamp(alpha, 0.0f, 1.0f) * 255.0f)));

    const int w = source.w;
    const int h = source.h;
    // Drawn at its own size (the usual case) a band lands on whole pixels. Scaled (inside a held button), band
    // edges are snapped to whole rows so that bands neither overlap nor leave a gap, and each band carries the
    // rows beside it for the filter to blend across the seam.
    const bool scaled = dst.w != static_cast<float>(w) || dst.h != static_cast<float>(h);
    SDL_Rect clip{};
    SDL_RenderGetClipRect(renderer_, &clip);
    const bool clipped = SDL_RenderIsClipEnabled(renderer_) == SDL_TRUE;
    if (clipped && (dst.x >= static_cast<float>(clip.x + clip.w) || dst.x + dst.w <= static_cast<float>(clip.x))) return;
    const std::uint8_t* level = field.levels();
    for (int y0 = 0; y0 < h; y0 += kBandRows) {
        const int y1 = std::min(y0 + kBandRows, h);
        float top = dst.y + static_cast<float>(y0);
        float bottom = dst.y + static_cast<float>(y1);
        if (scaled) {
            top = std::floor(dst.y + dst.h * static_cast<float>(y0) / static_cast<float>(h));
            bottom = std::floor(dst.y + dst.h * static_cast<float>(y1) / static_cast<float>(h));
        }
        if (bottom <= top) continue;
        if (clipped && (bottom <= static_cast<float>(clip.y) || top >= static_cast<float>(clip.y + clip.h))) continue;
        const int from = scaled ? std::max(y0 - 1, 0) : y0;
        const int to = scaled ? std::min(y1 + 1, h) : y1;
        const SDL_Rect rows{0, 0, w, to - from};
        void* out = nullptr;
        int pitch = 0;
        // Locked pixels are for writing only (some renderers hand out fresh memory), so every pixel is written.
        if (SDL_LockTexture(texture, &rows, &out, &pitch) != 0) return;
        for (int y = from; y < to; ++y) {
            cut.paint(pixelRow(s.pixels.get(), y), level + static_cast<std::size_t>(y) * static_cast<std::size_t>(w),
                      reinterpret_cast<Uint32*>(static_cast<Uint8*>(out) + static_cast<std::ptrdiff_t>(y - from) * pitch), w);
        }
        SDL_UnlockTexture(texture);
        const SDL_Rect src{0, y0 - from, w, y1 - y0};
        const SDL_FRect rect{dst.x, top, dst.w, bottom - top};
        SDL_RenderCopyF(renderer_, texture, &src, &rect);
    }
}

std::size_t DissolvePainter::bytesHeld() const {
    std::size_t bytes = static_cast<std::size_t>(bandW_) * (kBandRows + 2) * 4u;
    for (const auto& [owner, s] : states_) {
        if (s.pixels) bytes += static_cast<std::size_t>(s.pixels->h) * static_cast<std::size_t>(s.pixels->pitch);
    }
    for (const auto& [key, n] : noises_) bytes += n.field->bytes();
    return bytes;
}

void DissolvePainter::endFrame() {
    // A dissolve not drawn this frame is over (or hidden): its pixels go, the noise stays a while.
    std::erase_if(states_, [&](const auto& entry) { return entry.second.lastFrame != frame_; });
    if (states_.empty()) {
        band_.reset();
        bandW_ = 0;
    }
    ++frame_;
    std::erase_if(noises_, [&](const auto& entry) { return frame_ - entry.second.lastFrame > kKeepNoise; });
}

}  // namespace kq::sdl
