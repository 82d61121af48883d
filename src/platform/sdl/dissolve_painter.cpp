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

}  // namespace

const NoiseField& DissolvePainter::noise(const NoiseKey& key, float cells) {
    auto& slot = noises_[key];
    if (!slot.field) slot.field = std::make_unique<NoiseField>(std::get<0>(key), std::get<1>(key), cells);
    slot.lastFrame = frame_;
    return *slot.field;
}

void DissolvePainter::update(State& s, const NoiseField& field, float cut, const Color& edge) {
    constexpr float levels = static_cast<float>(NoiseField::kLevels);
    const float band = kEdge * levels;
    // What each level shows at this cut: gone, glowing by some amount, or the picture itself.
    float glow[NoiseField::kLevels];
    int goneBelow = 0;
    int shownFrom = NoiseField::kLevels;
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
    void* out = nullptr;
    int pitch = 0;
    // Locked pixels are for writing only (some renderers hand out fresh memory), so every pixel is written.
    if (SDL_LockTexture(s.texture.get(), nullptr, &out, &pitch) != 0) return;
    const std::uint8_t* level = field.levels();
    for (int y = 0; y < s.source.h; ++y) {
        const Uint32* from = pixelRow(s.pixels.get(), y);
        Uint32* to = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out) + static_cast<std::ptrdiff_t>(y) * pitch);
        const std::uint8_t* at = level + static_cast<std::size_t>(y) * static_cast<std::size_t>(s.source.w);
        for (int x = 0; x < s.source.w; ++x) {
            const int l = at[x];
            to[x] = l < goneBelow ? 0u : l >= shownFrom ? from[x] : lerpColor(from[x], edge, glow[l]);
        }
    }
    SDL_UnlockTexture(s.texture.get());
    s.cut = cut;
    s.fresh = false;
}

void DissolvePainter::draw(const Source& source, const std::function<SurfacePtr()>& make, float eaten,
                           const Material& material, const PixelRect& dst, float alpha) {
    if (source.w <= 0 || source.h <= 0 || alpha <= 0.0f) return;
    State& s = states_[source.owner];
    s.lastFrame = frame_;
    if (!s.texture || !(s.source == source)) {
        s = State{};
        s.lastFrame = frame_;
        SurfacePtr pixels = make();
        if (!pixels || pixels->w != source.w || pixels->h != source.h || pixels->format->format != SDL_PIXELFORMAT_ARGB8888) {
            return;
        }
        s.texture.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, source.w, source.h));
        if (!s.texture) return;
        SDL_SetTextureBlendMode(s.texture.get(), SDL_BLENDMODE_BLEND);
        s.source = source;
        s.pixels = std::move(pixels);
        const int cells = static_cast<int>(std::lround(std::max(material.noiseScale, 1.0f) * 16.0f));
        s.noise = NoiseKey{source.w, source.h, cells};
    }
    const NoiseField& field = noise(s.noise, static_cast<float>(std::get<2>(s.noise)) / 16.0f);
    // The cut runs from just below the lowest level (nothing gone, no glow yet) to the top (all gone).
    constexpr float levels = static_cast<float>(NoiseField::kLevels);
    const float band = kEdge * levels;
    const float cut = std::clamp(eaten, 0.0f, 1.0f) * (levels + band) - band;
    if (s.fresh || cut != s.cut) update(s, field, cut, material.edge);
    SDL_SetTextureAlphaMod(s.texture.get(), static_cast<Uint8>(std::lround(std::clamp(alpha, 0.0f, 1.0f) * 255.0f)));
    const SDL_FRect rect{dst.x, dst.y, dst.w, dst.h};
    SDL_RenderCopyF(renderer_, s.texture.get(), nullptr, &rect);
}

std::size_t DissolvePainter::bytesHeld() const {
    std::size_t bytes = 0;
    for (const auto& [owner, s] : states_) {
        // The pixels and the texture's own copy of them.
        if (s.pixels) bytes += 2u * static_cast<std::size_t>(s.pixels->h) * static_cast<std::size_t>(s.pixels->pitch);
    }
    for (const auto& [key, n] : noises_) bytes += n.field->bytes();
    return bytes;
}

void DissolvePainter::endFrame() {
    // A dissolve not drawn this frame is over (or hidden): its pixels go, the noise stays a while.
    std::erase_if(states_, [&](const auto& entry) { return entry.second.lastFrame != frame_; });
    ++frame_;
    std::erase_if(noises_, [&](const auto& entry) { return frame_ - entry.second.lastFrame > kKeepNoise; });
}

}  // namespace kq::sdl
