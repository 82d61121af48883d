#include "platform/sdl/picture_library.h"

#include <SDL2/SDL_image.h>

#include <cmath>

#include "platform/sdl/resample.h"

namespace kq::sdl {

namespace {

constexpr std::uint64_t kKeepFrames = 120;  // a fitted copy outlives two seconds of not being drawn

std::uint32_t packColor(const Color& c) {
    auto byte = [](float v) { return static_cast<std::uint32_t>(std::lround(std::fmin(std::fmax(v, 0.0f), 1.0f) * 255.0f)); };
    return (byte(c.a) << 24) | (byte(c.r) << 16) | (byte(c.g) << 8) | byte(c.b);
}

bool fullyOpaque(SDL_Surface* s) {
    for (int y = 0; y < s->h; ++y) {
        const Uint32* row = pixelRow(s, y);
        for (int x = 0; x < s->w; ++x) {
            if ((row[x] >> 24) != 0xFF) return false;
        }
    }
    return true;
}

}  // namespace

PictureLibrary::PictureLibrary(SDL_Renderer* renderer, std::filesystem::path dataDir, Log& log)
    : renderer_(renderer), dataDir_(std::move(dataDir)), log_(log) {}

PictureLibrary::Decoded* PictureLibrary::decode(const Sprite& sprite) {
    if (auto it = decoded_.find(&sprite); it != decoded_.end()) return &it->second;
    if (failed_.count(&sprite) != 0) return nullptr;
    const std::filesystem::path file = dataDir_ / sprite.path;
    SurfacePtr raw(IMG_Load(file.c_str()));
    SurfacePtr argb;
    if (raw) argb.reset(SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    if (!argb || argb->w <= 0 || argb->h <= 0) {
        // Said once; from then on the picture is simply not drawn.
        log_.line("cannot decode picture " + sprite.path + ": " + IMG_GetError());
        failed_.insert(&sprite);
        return nullptr;
    }
    Decoded d;
    d.opaque = fullyOpaque(argb.get());
    d.pixels = std::move(argb);
    return &decoded_.emplace(&sprite, std::move(d)).first->second;
}

SDL_Surface* PictureLibrary::pixels(const Sprite& sprite) {
    Decoded* d = decode(sprite);
    return d != nullptr ? d->pixels.get() : nullptr;
}

SDL_Texture* PictureLibrary::texture(const Sprite& sprite) {
    Decoded* d = decode(sprite);
    if (d == nullptr) return nullptr;
    if (!d->texture) {
        d->texture.reset(SDL_CreateTextureFromSurface(renderer_, d->pixels.get()));
        if (!d->texture) return nullptr;
        SDL_SetTextureBlendMode(d->texture.get(), SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(d->texture.get(), SDL_ScaleModeLinear);
    }
    return d->texture.get();
}

SDL_Texture* PictureLibrary::fitted(const Sprite& sprite, int w, int h, const ShapeStyle& frame) {
    if (w <= 0 || h <= 0) return nullptr;
    const bool bordered = frame.border > 0 && frame.borderColor.a > 0.0f;
    const FitKey key{&sprite, w, h, static_cast<int>(frame.shape), frame.shape == Image::Shape::Rounded ? frame.radius : 0,
                     bordered ? frame.border : 0, bordered ? packColor(frame.borderColor) : 0u};
    if (auto it = fitted_.find(key); it != fitted_.end()) {
        it->second.lastFrame = frame_;
        return it->second.texture.get();
    }
    Decoded* d = decode(sprite);
    if (d == nullptr) return nullptr;
    SurfacePtr pixels = framedPixels(sprite, w, h, frame);
    if (!pixels) return nullptr;
    TexturePtr tex(SDL_CreateTextureFromSurface(renderer_, pixels.get()));
    if (!tex) return nullptr;
    // An opaque picture in a plain frame is copied, not blended: most of a screen's pixels, at a fraction of the cost.
    const bool opaque = d->opaque && frame.shape == Image::Shape::Rect && !bordered;
    SDL_SetTextureBlendMode(tex.get(), opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_Texture* out = tex.get();
    fitted_.emplace(key, Fitted{std::move(tex), frame_});
    return out;
}

SurfacePtr PictureLibrary::framedPixels(const Sprite& sprite, int w, int h, const ShapeStyle& frame) {
    Decoded* d = decode(sprite);
    if (d == nullptr || w <= 0 || h <= 0) return nullptr;
    SurfacePtr pixels = (w == d->pixels->w && h == d->pixels->h) ? SurfacePtr(SDL_DuplicateSurface(d->pixels.get()))
                                                                 : resample(d->pixels.get(), w, h);
    if (pixels) frameShape(pixels.get(), frame);
    return pixels;
}

void PictureLibrary::endFrame() {
    ++frame_;
    std::erase_if(fitted_, [&](const auto& entry) { return frame_ - entry.second.lastFrame > kKeepFrames; });
}

}  // namespace kq::sdl
