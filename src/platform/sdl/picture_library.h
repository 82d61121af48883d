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
#include "platform/sdl/sdl_handles.h"
#include "platform/sdl/shape_raster.h"

namespace kq::sdl {

// Pictures of the content folder. What a picture is (size, opacity) comes from its file's header; its pixels
// are decoded only to make the copies that are drawn, each fitted to the exact pixel size it is drawn at (and
// cut to its frame), so drawing it costs one plain copy and stays sharp. A JPEG is decoded straight at about
// that size; nothing keeps a picture at its own size once its copies are made. A picture that will not decode
// is logged once and stays empty. Copies not drawn for a while are let go.
class PictureLibrary {
public:
    PictureLibrary(SDL_Renderer* renderer, std::filesystem::path dataDir, Log& log);

    struct Info {
        int w = 0;
        int h = 0;
        bool opaque = false;
    };
    // Size and opacity; null when the picture cannot be read.
    const Info* info(const Sprite& sprite);
    // The picture at w × h or somewhat more (its own size at most), for drawing while its size changes from frame
    // to frame.
    SDL_Texture* texture(const Sprite& sprite, int w, int h);
    // The picture resampled to w × h pixels and framed by the style (its colours are those of the frame only).
    SDL_Texture* fitted(const Sprite& sprite, int w, int h, const ShapeStyle& frame);
    // The same pixels as a fresh surface, not kept (a dissolve works on its own copy).
    SurfacePtr framedPixels(const Sprite& sprite, int w, int h, const ShapeStyle& frame);

    struct Fit {
        const Sprite* sprite = nullptr;
        int w = 0;
        int h = 0;
        ShapeStyle frame;
    };
    // The fitted copies of every picture a frame shows, before it draws. Copies of pictures no longer shown are
    // let go first (but for a few small ones, kept a while for coming back); then those not made yet are made
    // side by side, each picture decoded once for all the sizes it is wanted at. False when one of the pictures
    // turned out not to decode: it is logged and from then on info() gives null for it.
    bool prepare(const std::vector<Fit>& fits);

    // Called once a frame: copies not drawn for a while are let go.
    void endFrame();

    // Why the game would draw nothing of a picture file, in its own words; empty when it draws. Read as the game
    // reads it, every row of it, so a file the game refuses to show (a JPEG cut short, say) is named here too.
    static std::string problemWith(const std::filesystem::path& file);

    std::size_t fittedCount() const { return fitted_.size(); }
    // Pixels held in fitted copies and scaled textures, in bytes.
    std::size_t bytesHeld() const;

private:
    enum class Kind { Jpeg, Png, Other };
    struct Entry {
        Info info;
        Kind kind = Kind::Other;
        SurfacePtr decoded;  // a picture of another kind, decoded to learn its size; gone at the end of the frame
        TexturePtr texture;  // for sizes in motion
        int textureW = 0;
        int textureH = 0;
        std::uint64_t textureFrame = 0;
    };
    // What a file's first bytes and header tell, or why they cannot be read.
    struct Header {
        Entry entry;
        std::string error;
    };
    static Header readHeader(const std::filesystem::path& file);
    using FitKey = std::tuple<const Sprite*, int, int, int, int, int, std::uint32_t>;
    struct Fitted {
        TexturePtr texture;
        std::size_t bytes = 0;
        std::uint64_t lastFrame = 0;
    };
    Entry* entry(const Sprite& sprite);
    bool make(const std::vector<Fit>& fits);
    void letGoOffScreen();
    void forget(const Sprite& sprite, const std::string& error);
    static FitKey keyOf(const Sprite& sprite, int w, int h, const ShapeStyle& frame);
    Uint32 nativeFormat() const;
    SDL_Texture* keep(const FitKey& key, SurfacePtr pixels, bool opaque);
    SDL_Texture* keep(const FitKey& key, TexturePtr texture, int w, int h, bool opaque);

    SDL_Renderer* renderer_;
    std::filesystem::path dataDir_;
    Log& log_;
    std::map<const Sprite*, Entry> entries_;
    std::set<const Sprite*> failed_;
    std::map<FitKey, Fitted> fitted_;
    std::uint64_t frame_ = 0;
};

}  // namespace kq::sdl
