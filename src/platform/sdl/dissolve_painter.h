#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "platform/assets.h"
#include "platform/sdl/letterbox.h"
#include "platform/sdl/noise_field.h"
#include "platform/sdl/sdl_handles.h"

namespace kq::sdl {

// Draws pictures and shapes being eaten away over a noise pattern, with a glowing edge. Each image keeps its
// pixels while its dissolve runs, and nothing more: every frame paints the result a band of rows at a time into
// one small streaming texture, shared by all dissolves, and copies each band to its place, so no full-size
// texture of a dissolving picture ever exists. Bands outside the renderer's clip are not painted at all.
class DissolvePainter {
public:
    // Share of the levels that glow just ahead of the cut.
    static constexpr float kEdge = 0.08f;
    // Rows painted and copied at a time.
    static constexpr int kBandRows = 32;

    explicit DissolvePainter(SDL_Renderer* renderer) : renderer_(renderer) {}

    // What the pixels of an image are made from; when it changes, they are made again.
    struct Source {
        const void* owner = nullptr;  // the image
        const void* material = nullptr;
        std::uint64_t look = 0;       // anything else that changes the pixels: picture, colour, shape
        int w = 0;
        int h = 0;
        friend bool operator==(const Source&, const Source&) = default;
    };
    // `eaten` 0 shows all, 1 shows nothing. `make` gives the straight-alpha ARGB pixels, w × h.
    void draw(const Source& source, const std::function<SurfacePtr()>& make, float eaten, const Material& material,
              const PixelRect& dst, float alpha);
    void endFrame();

    std::size_t active() const { return states_.size(); }
    // Pixels held for running dissolves, their noise patterns and the band texture, in bytes.
    std::size_t bytesHeld() const;

private:
    using NoiseKey = std::tuple<int, int, int>;
    struct State {
        Source source;
        NoiseKey noise;
        SurfacePtr pixels;  // straight alpha, tinted
        std::uint64_t lastFrame = 0;
    };
    struct Noise {
        std::unique_ptr<NoiseField> field;
        std::uint64_t lastFrame = 0;
    };
    const NoiseField& noise(const NoiseKey& key);
    SDL_Texture* band(int w);

    SDL_Renderer* renderer_;
    std::map<const void*, State> states_;
    std::map<NoiseKey, Noise> noises_;
    // Rows of a band, with one more above and below so that a scaled copy blends across the seams.
    TexturePtr band_;
    int bandW_ = 0;
    std::uint64_t frame_ = 0;
};

}  // namespace kq::sdl
