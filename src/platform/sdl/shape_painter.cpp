/*
 * Draws filled and bordered shapes through an SDL renderer, with curved edges taken from cached
 * textures and straight parts from plain rectangle fills. A draw is squeezed and snapped to whole
 * pixels, then takes one path per shape; the curved paths ask the cache for a texture, which is
 * rasterised on a miss. Every use stamps the texture with the current frame number, and the end of
 * a frame moves that number on and drops textures long unused, so frames must be closed for the
 * cache to shrink.
 */
#include "platform/sdl/shape_painter.h"

#include <algorithm>
#include <cmath>

#include "platform/sdl/clipped_copy.h"

namespace kq::sdl {

namespace {

// Counted in endFrame() calls: a texture last used in frame 10 goes when the counter reaches 131,
// the first time the difference exceeds 120.
constexpr std::uint64_t kKeepFrames = 120;

Uint8 byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// Used in cache keys: colours that round to the same four bytes share one texture.
std::uint32_t pack(const Color& c) {
    return (static_cast<std::uint32_t>(byte(c.a)) << 24) | (static_cast<std::uint32_t>(byte(c.r)) << 16) |
           (static_cast<std::uint32_t>(byte(c.g)) << 8) | byte(c.b);
}

// A border of zero alpha counts as none, so the fill reaches the edge instead of leaving an empty
// ring.
bool bordered(const ShapeStyle& s) { return s.border > 0 && s.borderColor.a > 0.0f; }

}  // namespace

// With most = 4096, an 8192 × 100 shape gets k = 0.5 and is made at 4096 × 50; a radius of 20
// becomes 10, while a border of 1 stays 1 because scaled() never takes a positive length to 0.
ShapePainter::Made ShapePainter::shrunk(int most, int w, int h, const ShapeStyle& style) {
    const int longest = std::max(w, h);
    if (longest <= most) return {w, h, style};
    Made m{w, h, style, static_cast<double>(most) / longest};
    m.w = m.scaled(w);
    m.h = m.scaled(h);
    m.style.radius = m.scaled(style.radius);
    m.style.border = m.scaled(style.border);
    return m;
}

// w × h is the whole shape and rw × rh the part made from its top left corner. The cache owns the
// result, so the pointer holds only until endFrame() drops it. A failure returns null and is not
// remembered: the next draw tries again.
SDL_Texture* ShapePainter::texture(const Key& key, const ShapeStyle& style, int w, int h, int rw, int rh) {
    auto it = textures_.find(key);
    if (it == textures_.end()) {
        // Drawn to a rectangle of its own size: a smaller one is stretched to it.
        const Made m = shrunk(mostSide_, rw, rh, style);
        // The whole shape shrinks by the slice's fraction, or the curve would no longer fit the
        // slice.
        SurfacePtr s = rasterShape(m.style, m.scaled(w), m.scaled(h), 0, 0, m.w, m.h);
        if (!s) return nullptr;
        TexturePtr t(SDL_CreateTextureFromSurface(renderer_, s.get()));
        if (!t) return nullptr;
        SDL_SetTextureBlendMode(t.get(), SDL_BLENDMODE_BLEND);
        it = textures_.emplace(key, Cached{std::move(t), frame_}).first;
    }
    it->second.lastFrame = frame_;
    return it->second.texture.get();
}

// Empty or negative sizes draw nothing, so callers can pass bands that have collapsed without
// checking them.
void ShapePainter::fillRect(int x, int y, int w, int h, const Color& c, float alpha) {
    if (w <= 0 || h <= 0) return;
    const float a = c.a * alpha;
    if (a <= 0.0f) return;
    SDL_SetRenderDrawColor(renderer_, byte(c.r), byte(c.g), byte(c.b), byte(a));
    SDL_SetRenderDrawBlendMode(renderer_, a >= 1.0f ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    const SDL_Rect r{x, y, w, h};
    SDL_RenderFillRect(renderer_, &r);
}

void ShapePainter::drawRounded(const ShapeStyle& style, int x, int y, int w, int h, float alpha) {
    const int half = std::min(w, h) / 2;
    const bool edge = bordered(style);
    // Border and radius stop at half the short side, so 2 * c never exceeds w or h and the corners
    // cannot overlap: at 100 × 40 a radius of 30 becomes 20.
    const int b = edge ? std::min(style.border, half) : 0;
    const int r = std::min(style.radius, half);
    const int c = std::max(r, b);  // the corner slices: everything curved, and the border where it meets a curve
    // Bordered corners carry both colours; plain ones are white, tinted here, and shared by every colour.
    ShapeStyle corner = style;
    corner.shape = Image::Shape::Rounded;
    corner.radius = r;
    corner.border = b;
    if (!edge) corner.fill = Color{1, 1, 1, 1};
    const Key key{static_cast<int>(Image::Shape::Rounded), c, c, r, b, pack(corner.fill), edge ? pack(style.borderColor) : 0u};
    if (c > 0) {
        // Only the top left quarter of a 2c × 2c shape is made; flipping it gives the other three.
        // The panel's own size stays out of the key, so panels of different sizes share it.
        SDL_Texture* t = texture(key, corner, 2 * c, 2 * c, c, c);
        if (t != nullptr) {
            const Color tint = edge ? Color{1, 1, 1, 1} : style.fill;
            // The texture keeps the tint of its last draw and may be shared, so colour and alpha
            // are set anew each time.
            SDL_SetTextureColorMod(t, byte(tint.r), byte(tint.g), byte(tint.b));
            SDL_SetTextureAlphaMod(t, byte(tint.a * alpha));
            auto place = [&](int cx, int cy, int f) {
                const SDL_FRect at{static_cast<float>(cx), static_cast<float>(cy), static_cast<float>(c), static_cast<float>(c)};
                copyClipped(renderer_, t, at, static_cast<SDL_RendererFlip>(f));
            };
            place(x, y, SDL_FLIP_NONE);
            place(x + w - c, y, SDL_FLIP_HORIZONTAL);
            place(x, y + h - c, SDL_FLIP_VERTICAL);
            place(x + w - c, y + h - c, SDL_FLIP_HORIZONTAL | SDL_FLIP_VERTICAL);
        }
    }
    // The straight parts: bands between the corners and the middle, split into border and fill.
    if (!edge) {
        // These bands and the corners never overlap; a translucent fill would show darker where
        // two met.
        fillRect(x + c, y, w - 2 * c, c, style.fill, alpha);
        fillRect(x + c, y + h - c, w - 2 * c, c, style.fill, alpha);
        fillRect(x, y + c, w, h - 2 * c, style.fill, alpha);
        return;
    }
    // For 100 × 60 with c = 12 and b = 3: fill strips of 76 × 9 above and below a 94 × 36 middle,
    // then border strips of 76 × 3 and 3 × 36.
    fillRect(x + c, y + b, w - 2 * c, c - b, style.fill, alpha);
    fillRect(x + c, y + h - c, w - 2 * c, c - b, style.fill, alpha);
    fillRect(x + b, y + c, w - 2 * b, h - 2 * c, style.fill, alpha);
    fillRect(x + c, y, w - 2 * c, b, style.borderColor, alpha);
    fillRect(x + c, y + h - b, w - 2 * c, b, style.borderColor, alpha);
    fillRect(x, y + c, b, h - 2 * c, style.borderColor, alpha);
    fillRect(x + w - b, y + c, b, h - 2 * c, style.borderColor, alpha);
}

void ShapePainter::draw(const ShapeStyle& style, const PixelRect& rect, float alpha, const PixelSqueeze& squeeze) {
    if (alpha <= 0.0f) return;
    // Whole pixels, so corners and bands meet without seams; a squeeze scales the rectangle, radius and border.
    const PixelRect s = squeeze.apply(rect);
    const int x = static_cast<int>(std::lround(s.x));
    const int y = static_cast<int>(std::lround(s.y));
    // The right edge is rounded, not the width: x = 10.4 and w = 20.3 cover 10 to 31, so a
    // neighbour starting at 30.7 meets it exactly.
    const int w = static_cast<int>(std::lround(s.x + s.w)) - x;
    const int h = static_cast<int>(std::lround(s.y + s.h)) - y;
    if (w <= 0 || h <= 0) return;
    ShapeStyle st = style;
    if (squeeze.factor != 1.0f) {
        st.radius = static_cast<int>(std::lround(static_cast<float>(st.radius) * squeeze.factor));
        // A border that was there keeps at least one pixel, however small the factor.
        st.border = std::max(st.border > 0 ? 1 : 0, static_cast<int>(std::lround(static_cast<float>(st.border) * squeeze.factor)));
    }
    const bool edge = bordered(st);
    switch (st.shape) {
        case Image::Shape::Rect: {
            if (!edge) {
                fillRect(x, y, w, h, st.fill, alpha);
                return;
            }
            const int b = std::min(st.border, std::min(w, h) / 2);
            // Top and bottom strips take the corners and the side strips fit between them, so no
            // pixel is blended twice.
            fillRect(x + b, y + b, w - 2 * b, h - 2 * b, st.fill, alpha);
            fillRect(x, y, w, b, st.borderColor, alpha);
            fillRect(x, y + h - b, w, b, st.borderColor, alpha);
            fillRect(x, y + b, b, h - 2 * b, st.borderColor, alpha);
            fillRect(x + w - b, y + b, b, h - 2 * b, st.borderColor, alpha);
            return;
        }
        case Image::Shape::Rounded:
            if (st.radius <= 0) {
                st.shape = Image::Shape::Rect;
                // The rectangle, radius and border are squeezed already, so an empty squeeze goes
                // in; the shape is now Rect, which ends the recursion.
                draw(st, {static_cast<float>(x), static_cast<float>(y), static_cast<float>(w), static_cast<float>(h)},
                     alpha, {});
                return;
            }
            drawRounded(st, x, y, w, h, alpha);
            return;
        case Image::Shape::Ellipse: {
            ShapeStyle whole = st;
            if (!edge) whole.fill = Color{1, 1, 1, 1};
            // Keyed by full pixel size: an ellipse that changes size makes a new texture for each
            // new size, and the old ones wait for endFrame() to drop them.
            const Key key{static_cast<int>(Image::Shape::Ellipse), w, h, 0, edge ? st.border : 0, pack(whole.fill),
                          edge ? pack(st.borderColor) : 0u};
            SDL_Texture* t = texture(key, whole, w, h, w, h);
            if (t == nullptr) return;
            const Color tint = edge ? Color{1, 1, 1, 1} : st.fill;
            SDL_SetTextureColorMod(t, byte(tint.r), byte(tint.g), byte(tint.b));
            SDL_SetTextureAlphaMod(t, byte(tint.a * alpha));
            copyClipped(renderer_, t, SDL_FRect{static_cast<float>(x), static_cast<float>(y), static_cast<float>(w), static_cast<float>(h)});
            return;
        }
    }
}

// Sizes come from the textures, not the keys, since a shrunk texture is smaller than its key says.
std::size_t ShapePainter::bytesHeld() const {
    std::size_t bytes = 0;
    for (const auto& entry : textures_) {
        int w = 0;
        int h = 0;
        SDL_QueryTexture(entry.second.texture.get(), nullptr, nullptr, &w, &h);
        bytes += static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4u;
    }
    return bytes;
}

// No stamp is ever ahead of frame_, so the unsigned difference cannot wrap.
void ShapePainter::endFrame() {
    ++frame_;
    std::erase_if(textures_, [&](const auto& entry) { return frame_ - entry.second.lastFrame > kKeepFrames; });
}

}  // namespace kq::sdl
