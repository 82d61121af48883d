#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <vector>
#include <set>
#include <string>
#include <tuple>

#include "platform/assets.h"
#include "platform/services.h"
#include "platform/sdl/sdl_handles.h"
#include "platform/sdl/shape_raster.h"

namespace kq::sdl {

// Pictures of the content folder, decoded the first time they are drawn. A picture that will not decode is
// logged once and stays empty. Each picture is also kept fitted to the exact pixel size it is drawn at (and cut
// to its frame), so drawing it costs one plain copy and stays sharp.
class PictureLibrary {
public:
    PictureLibrary(SDL_Renderer* renderer, std::filesystem::path dataDir, Log& log);

    struct Info {
        int w = 0;
        int h = 0;
        bool opaque = false;
    };
    // Size and opacity, decoding the picture the first time; null when it cannot be decoded.
    const Info* info(const Sprite& sprite);
    // The decoded picture as it came from the file, or null. Let go as soon as a texture or fitted copy is made
    // from it; decoded again when a new size or a dissolve needs it.
    SDL_Surface* pixels(const Sprite& sprite);
    // The picture at its own size, for drawing while its size changes from frame to frame.
    SDL_Texture* texture(const Sprite& sprite);
    // The picture resampled to w × h pixels and framed by the style (its colours are those of the frame only).
    SDL_Texture* fitted(const Sprite& sprite, int w, int h, const ShapeStyle& frame);
    // The same pixels as a fresh surface, not kept (a dissolve works on its own copy).
    SurfacePtr framedPixels(const Sprite& sprite, int w, int h, const ShapeStyle& frame);

    // Decodes, side by side, those of these pictures not yet decoded or known broken. All of them are held
    // decoded at once, until each is first drawn.
    void decodeAhead(const std::vector<const Sprite*>& sprites);

    // Called once a frame: fitted copies not drawn for a while are let go.
    void endFrame();

    std::size_t decodedCount() const { return decoded_.size(); }
    std::size_t fittedCount() const { return fitted_.size(); }

private:
    struct Decoded {
        Info info;
        SurfacePtr pixels;
        TexturePtr texture;
        std::uint64_t lastFrame = 0;
    };
    using FitKey = std::tuple<const Sprite*, int, int, int, int, int, std::uint32_t>;
    struct Fitted {
        TexturePtr texture;
        std::uint64_t lastFrame = 0;
    };
    Decoded* decode(const Sprite& sprite);
    // Keeps a freshly decoded picture, or says once that it would not decode.
    Decoded* keep(const Sprite& sprite, SurfacePtr raw, const std::string& error, bool opaque);

    SDL_Renderer* renderer_;
    std::filesystem::path dataDir_;
    Log& log_;
    std::map<const Sprite*, Decoded> decoded_;
    std::set<const Sprite*> failed_;
    std::map<FitKey, Fitted> fitted_;
    std::uint64_t frame_ = 0;
};

}  // namespace kq::sdl
