#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "platform/assets.h"
#include "platform/services.h"
#include "platform/sdl/picture_file.h"
#include "platform/sdl/sdl_handles.h"
#include "platform/sdl/shape_raster.h"
#include "platform/sdl/texture_cache.h"

namespace kq::sdl {

// Pictures of the content folder, from file to texture: decoded (picture_file), resampled to the exact pixel size
// each is drawn at and cut to its frame (resample, shape_raster), and kept as a texture under the painters' one
// rule (texture_cache), so drawing one costs one plain copy and stays sharp. What a picture is (size, whether it
// may be see-through) comes from its header; nothing keeps a picture at its own size past the frame that decoded
// it. A picture that will not decode, or claims to be bigger than the limit, is logged once and stays empty.
class PictureLibrary {
public:
    PictureLibrary(SDL_Renderer* renderer, std::filesystem::path dataDir, Log& log);

    struct Info {
        int w = 0;
        int h = 0;
        bool opaque = false;  // every pixel, once decoded; from the header until then
    };
    // Size and opacity; null when the picture cannot be read.
    const Info* info(const Sprite& sprite);
    // The picture at w × h or somewhat more (its own size at most), for drawing scaled while its size changes from
    // frame to frame.
    SDL_Texture* texture(const Sprite& sprite, int w, int h);
    // The picture resampled to w × h pixels and framed by the style (its colours are those of the frame only).
    SDL_Texture* fitted(const Sprite& sprite, int w, int h, const ShapeStyle& frame);
    // Whether the fitted copy is made already (asking does not count as drawing it).
    bool has(const Sprite& sprite, int w, int h, const ShapeStyle& frame) const {
        return fitted_.peek(keyOf(sprite, w, h, frame)) != nullptr;
    }
    // Lets the fitted copy go now rather than at the end of the frame (a picture starting to dissolve is drawn
    // from the dissolve's own copy instead, and is not held twice while that one is made).
    void release(const Sprite& sprite, int w, int h, const ShapeStyle& frame) {
        const Key key = keyOf(sprite, w, h, frame);
        fitted_.eraseIf([&](const Key& k) { return k == key; });
    }
    // The same pixels as a fresh surface, not kept (a dissolve works on its own copy).
    SurfacePtr framedPixels(const Sprite& sprite, int w, int h, const ShapeStyle& frame);

    // Called once a frame: what was not drawn goes by the cache's rule.
    void endFrame();

    // Why the game would draw nothing of a picture, in its own words; empty when it draws. Read as the game reads it
    // (from the header its load kept), every row of it, so a file the game refuses to show (a JPEG cut short, say)
    // is named here too.
    static std::string problemWith(const std::filesystem::path& dataDir, const Sprite& sprite);

    std::size_t fittedCount() const { return fitted_.size(); }
    // Pixels held in fitted copies and scaled textures, in bytes.
    std::size_t bytesHeld() const { return fitted_.bytes(); }

private:
    struct Entry {
        Info info;
        PictureHeader head;  // read once, when the picture is first asked about
    };
    // (picture, w, h, shape, radius, border, border colour); w and h 0 for the one scaled texture.
    using Key = std::tuple<const Sprite*, int, int, int, int, int, std::uint32_t>;
    struct Kept {
        TexturePtr texture;
        int w = 0;
        int h = 0;
    };
    Entry* entry(const Sprite& sprite);
    static PictureHeader headerOf(const std::filesystem::path& dataDir, const Sprite& sprite);
    SDL_Surface* decoded(const Sprite& sprite, Entry& e, int w, int h);
    // The last few pictures decoded, for every other size asked of them in the same frame (a portrait on its card
    // and in a thumbnail): a few at a time, so a screen full of new pictures never holds them all at their own size.
    static constexpr std::size_t kFrameDecodes = 3;
    std::vector<std::pair<const Sprite*, SurfacePtr>> decoded_;
    SurfacePtr framed(const Sprite& sprite, int w, int h, const ShapeStyle& frame);
    void forget(const Sprite& sprite, const std::string& error);
    static Key keyOf(const Sprite& sprite, int w, int h, const ShapeStyle& frame);

    SDL_Renderer* renderer_;
    std::filesystem::path dataDir_;
    Log& log_;
    std::map<const Sprite*, Entry> entries_;
    std::set<const Sprite*> failed_;
    TextureCache<Key, Kept> fitted_;
};

}  // namespace kq::sdl
