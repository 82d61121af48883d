#pragma once

#include <algorithm>
#include <cstdint>
#include <map>
#include <tuple>

#include "platform/sdl/letterbox.h"
#include "platform/sdl/sdl_handles.h"
#include "platform/sdl/shape_raster.h"

namespace kq::sdl {

// Draws plain shapes with smooth edges. A rounded rectangle is four corner textures around plain rectangles
// (the corners are cached per radius and border, so a big panel costs little more than a fill); an ellipse is
// one texture per pixel size. Shapes without a border are rasterised white and tinted when drawn.
class ShapePainter {
public:
    // No texture is made bigger than this on a side, here or for a picture (and none bigger than twice the screen,
    // of which a screen shows half at most): a bigger shape is rasterised at a fraction of its size and stretched,
    // so its cost is bounded whatever size it is drawn at.
    static constexpr int kMostMadeSide = 4096;
    static int mostMadeSide(int screenW, int screenH) { return std::clamp(2 * std::max(screenW, screenH), 256, kMostMadeSide); }
    void setMostMadeSide(int side) { mostSide_ = side; }
    // What a w × h shape or picture is made at: its own size, or, longer than `most` on a side, a fraction of it
    // (its radius and border alike), stretched when drawn.
    struct Made {
        int w = 0;
        int h = 0;
        ShapeStyle style;
        double k = 1.0;
        // Any other length at the same fraction: the whole shape, when only a slice of it is made.
        int scaled(int v) const { return k < 1.0 ? (v > 0 ? std::max(1, static_cast<int>(v * k)) : 0) : v; }
    };
    static Made shrunk(int most, int w, int h, const ShapeStyle& style);

    explicit ShapePainter(SDL_Renderer* renderer) : renderer_(renderer) {}

    // `alpha` fades the whole shape (the groups above it), on top of its colours' own alpha.
    void draw(const ShapeStyle& style, const PixelRect& rect, float alpha, const PixelSqueeze& squeeze);
    void endFrame();

    std::size_t cachedTextures() const { return textures_.size(); }
    // Pixels held in those textures, in bytes.
    std::size_t bytesHeld() const;

private:
    // (shape, w, h, radius, border, fill, border colour); w and h are the slice size for rounded corners.
    using Key = std::tuple<int, int, int, int, int, std::uint32_t, std::uint32_t>;
    struct Cached {
        TexturePtr texture;
        std::uint64_t lastFrame = 0;
    };
    SDL_Texture* texture(const Key& key, const ShapeStyle& style, int w, int h, int rw, int rh);
    void fillRect(int x, int y, int w, int h, const Color& c, float alpha);
    void drawRounded(const ShapeStyle& style, int x, int y, int w, int h, float alpha);

    SDL_Renderer* renderer_;
    std::map<Key, Cached> textures_;
    std::uint64_t frame_ = 0;
    int mostSide_ = kMostMadeSide;
};

}  // namespace kq::sdl
