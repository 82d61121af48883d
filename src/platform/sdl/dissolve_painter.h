#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

#include "platform/assets.h"
#include "platform/sdl/letterbox.h"
#include "platform/sdl/noise_field.h"
#include "platform/sdl/sdl_handles.h"

namespace kq::sdl {

// Draws pictures and shapes being eaten away over the noise pattern, with a glowing edge. Each image keeps its
// pixels and one streaming texture of its size while its dissolve runs; every frame paints the cut into that
// texture and copies it to its place.
class DissolvePainter {
public:
    // Share of the levels that glow just ahead of the cut.
    static constexpr float kEdge = 0.08f;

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
    // Makes the image's pixels now, for a dissolve drawn from the next frame; nothing is drawn.
    void prepare(const Source& source, const std::function<SurfacePtr()>& make);
    // Whether the pixels of the image, as the source says, are made.
    bool ready(const Source& source) const {
        const auto it = states_.find(source.owner);
        return it != states_.end() && it->second.pixels && it->second.source == source;
    }
    void endFrame();

    std::size_t active() const { return states_.size(); }
    // Pixels held for running dissolves and the noise pattern, in bytes.
    std::size_t bytesHeld() const;

private:
    struct State {
        Source source;
        SurfacePtr pixels;  // straight alpha, tinted
        TexturePtr texture;
        std::uint64_t lastFrame = 0;
    };

    // The state's pixels as the source says, made when they are not; false when they cannot be.
    bool makePixels(State& s, const Source& source, const std::function<SurfacePtr()>& make);

    SDL_Renderer* renderer_;
    std::unique_ptr<NoiseField> noise_;  // made at the first dissolve, kept
    std::map<const void*, State> states_;
    std::uint64_t frame_ = 0;
};

}  // namespace kq::sdl
