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
    auto paint = [&](std::uint32_t i) {
        const float n = static_cast<float>(field.level(i)) + 0.5f;
        if (n < cut) {
            s.shown[i] = 0;
        } else if (n < cut + band) {
            s.shown[i] = lerpColor(s.pixels[i], edge, (1.0f - (n - cut) / band) * edge.a);
        } else {
            s.shown[i] = s.pixels[i];
        }
    };
    if (s.fresh) {
        for (std::uint32_t i = 0; i < s.pixels.size(); ++i) paint(i);
        s.fresh = false;
    } else {
        // Only the levels between the old and the new cut, and those glowing, can have changed.
        const int lo = std::clamp(static_cast<int>(std::floor(std::min(s.cut, cut))) - 1, 0, NoiseField::kLevels);
        const int hi = std::clamp(static_cast<int>(std::ceil(std::max(s.cut, cut) + band)) + 1, 0, NoiseField::kLevels);
        const auto& order = field.byLevel();
        for (std::size_t at = field.firstAt(lo), end = field.firstAt(hi); at < end; ++at) paint(order[at]);
    }
    s.cut = cut;
    SDL_UpdateTexture(s.texture.get(), nullptr, s.shown.data(), s.source.w * 4);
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
        if (!pixels || pixels->w != source.w || pixels->h != source.h) return;
        s.texture.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, source.w, source.h));
        if (!s.texture) return;
        SDL_SetTextureBlendMode(s.texture.get(), SDL_BLENDMODE_BLEND);
        s.source = source;
        const std::size_t n = static_cast<std::size_t>(source.w) * static_cast<std::size_t>(source.h);
        s.pixels.resize(n);
        for (int y = 0; y < source.h; ++y) {
            const Uint32* row = pixelRow(pixels.get(), y);
            std::copy(row, row + source.w, s.pixels.begin() + static_cast<std::ptrdiff_t>(y) * source.w);
        }
        s.shown.assign(n, 0);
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

void DissolvePainter::endFrame() {
    // A dissolve not drawn this frame is over (or hidden): its pixels go, the noise stays a while.
    std::erase_if(states_, [&](const auto& entry) { return entry.second.lastFrame != frame_; });
    ++frame_;
    std::erase_if(noises_, [&](const auto& entry) { return frame_ - entry.second.lastFrame > kKeepNoise; });
}

}  // namespace kq::sdl
