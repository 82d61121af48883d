#include "platform/sdl/dissolve_painter.h"

#include "platform/sdl/clipped_copy.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace kq::sdl {

namespace {

// What each noise level shows at one cut: gone, glowing by some amount, or the picture itself. The glow is a
// weight out of 256 towards the edge colour, so painting a pixel is integer work.
struct Cut {
    int weight[NoiseField::kLevels];
    int goneBelow = 0;
    int shownFrom = NoiseField::kLevels;
    int edgeR, edgeG, edgeB;

    Cut(float cut, const Color& edge)
        : edgeR(toByte(edge.r)), edgeG(toByte(edge.g)), edgeB(toByte(edge.b)) {
        constexpr float levels = static_cast<float>(NoiseField::kLevels);
        const float band = DissolvePainter::kEdge * levels;
        for (int l = NoiseField::kLevels; l-- > 0;) {
            const float n = static_cast<float>(l) + 0.5f;
            weight[l] = 0;
            if (n < cut) {
                goneBelow = std::max(goneBelow, l + 1);
            } else if (n < cut + band) {
                weight[l] = static_cast<int>(std::lround((1.0f - (n - cut) / band) * std::clamp(edge.a, 0.0f, 1.0f) * 256.0f));
            } else {
                shownFrom = l;
            }
        }
    }

    static int toByte(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

    Uint32 paint(Uint32 from, int level) const {
        if (level < goneBelow) return 0u;
        if (level >= shownFrom) return from;
        const int k = weight[level];
        auto mix = [k](Uint32 px, int shift, int to) {
            const int c = static_cast<int>((px >> shift) & 0xFFu);
            return static_cast<Uint32>(c + (((to - c) * k + 128) >> 8)) << shift;
        };
        return (from & 0xFF000000u) | mix(from, 16, edgeR) | mix(from, 8, edgeG) | mix(from, 0, edgeB);
    }
};

}  // namespace

void DissolvePainter::draw(const Source& source, const std::function<SurfacePtr()>& make, float eaten,
                           const Material& material, const PixelRect& dst, float alpha) {
    if (source.w <= 0 || source.h <= 0 || alpha <= 0.0f) return;
    State& s = states_[source.owner];
    s.lastFrame = frame_;
    if (!makePixels(s, source, make)) return;
    if (!s.texture) {
        s.texture.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, source.w, source.h));
        if (!s.texture) return;
        SDL_SetTextureBlendMode(s.texture.get(), SDL_BLENDMODE_BLEND);
    }
    SDL_Rect clip{};
    SDL_RenderGetClipRect(renderer_, &clip);
    if (SDL_RenderIsClipEnabled(renderer_) == SDL_TRUE &&
        (dst.x >= static_cast<float>(clip.x + clip.w) || dst.x + dst.w <= static_cast<float>(clip.x) ||
         dst.y >= static_cast<float>(clip.y + clip.h) || dst.y + dst.h <= static_cast<float>(clip.y))) {
        return;
    }
    if (!noise_) noise_ = std::make_unique<NoiseField>();

    // The cut runs from just below the lowest level (nothing gone, no glow yet) to the top (all gone).
    constexpr float levels = static_cast<float>(NoiseField::kLevels);
    const Cut cut(mulAdd(std::clamp(eaten, 0.0f, 1.0f), levels + kEdge * levels, -kEdge * levels), material.edge);
    // The pattern stretched so that noiseScale cells fit across the picture, square, the same at any frame.
    const int w = source.w;
    const int h = source.h;
    const double perPixel = std::max(material.noiseScale, 1.0f) * (NoiseField::kSize / NoiseField::kPeriod) / static_cast<double>(w);
    std::vector<int> column(static_cast<std::size_t>(w));
    for (int x = 0; x < w; ++x) column[static_cast<std::size_t>(x)] = static_cast<int>((x + 0.5) * perPixel);

    void* out = nullptr;
    int pitch = 0;
    // Locked pixels are for writing only (some renderers hand out fresh memory), so every pixel is written.
    if (SDL_LockTexture(s.texture.get(), nullptr, &out, &pitch) != 0) return;
    for (int y = 0; y < h; ++y) {
        const Uint32* from = pixelRow(s.pixels.get(), y);
        auto* to = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out) + static_cast<std::ptrdiff_t>(y) * pitch);
        const int row = static_cast<int>((y + 0.5) * perPixel);
        for (int x = 0; x < w; ++x) to[x] = cut.paint(from[x], noise_->at(column[static_cast<std::size_t>(x)], row));
    }
    SDL_UnlockTexture(s.texture.get());
    SDL_SetTextureAlphaMod(s.texture.get(), static_cast<Uint8>(std::lround(std::clamp(alpha, 0.0f, 1.0f) * 255.0f)));
    const SDL_FRect rect{dst.x, dst.y, dst.w, dst.h};
    copyClipped(renderer_, s.texture.get(), rect);
}

bool DissolvePainter::makePixels(State& s, const Source& source, const std::function<SurfacePtr()>& make) {
    if (s.pixels && s.source == source) return true;
    s = State{};
    s.lastFrame = frame_;
    SurfacePtr pixels = make();
    if (!pixels || pixels->w != source.w || pixels->h != source.h || pixels->format->format != SDL_PIXELFORMAT_ARGB8888) {
        return false;
    }
    s.source = source;
    s.pixels = std::move(pixels);
    return true;
}

void DissolvePainter::prepare(const Source& source, const std::function<SurfacePtr()>& make) {
    if (source.w <= 0 || source.h <= 0) return;
    State& s = states_[source.owner];
    s.lastFrame = frame_;
    makePixels(s, source, make);
}

std::size_t DissolvePainter::bytesHeld() const {
    std::size_t bytes = noise_ ? NoiseField::bytes() : 0;
    for (const auto& [owner, s] : states_) {
        // The pixels, and the texture they are painted into once the dissolve shows.
        if (s.pixels) bytes += static_cast<std::size_t>(s.pixels->h) * static_cast<std::size_t>(s.pixels->pitch) * (s.texture ? 2u : 1u);
    }
    return bytes;
}

void DissolvePainter::endFrame() {
    // A dissolve not drawn this frame is over (or hidden): its pixels and texture go.
    std::erase_if(states_, [&](const auto& entry) { return entry.second.lastFrame != frame_; });
    ++frame_;
}

}  // namespace kq::sdl
