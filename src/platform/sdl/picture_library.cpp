#include "platform/sdl/picture_library.h"

#include <algorithm>
#include <cmath>

#include "platform/sdl/picture_file.h"
#include "platform/sdl/resample.h"

namespace kq::sdl {

namespace {

std::uint32_t packColor(const Color& c) {
    auto byte = [](float v) { return static_cast<std::uint32_t>(std::lround(std::fmin(std::fmax(v, 0.0f), 1.0f) * 255.0f)); };
    return (byte(c.a) << 24) | (byte(c.r) << 16) | (byte(c.g) << 8) | byte(c.b);
}

bool frameless(const ShapeStyle& f) { return f.shape == Image::Shape::Rect && !(f.border > 0 && f.borderColor.a > 0.0f); }

}  // namespace

PictureLibrary::PictureLibrary(SDL_Renderer* renderer, std::filesystem::path dataDir, Log& log)
    : renderer_(renderer), dataDir_(std::move(dataDir)), log_(log) {}

void PictureLibrary::forget(const Sprite& sprite, const std::string& error) {
    // Said once; from then on the picture is simply not drawn.
    log_.error("cannot decode picture " + sprite.path + ": " + error);
    failed_.insert(&sprite);
    entries_.erase(&sprite);
    std::erase_if(decoded_, [&](const auto& d) { return d.first == &sprite; });
    fitted_.eraseIf([&](const Key& k) { return std::get<0>(k) == &sprite; });
}

PictureHeader PictureLibrary::headerOf(const std::filesystem::path& dataDir, const Sprite& sprite) {
    // Read by the load already, as a rule; the decode checks that the file still matches it.
    return sprite.header.w > 0 ? sprite.header : readPictureHeader(dataDir / sprite.path);
}

PictureLibrary::Entry* PictureLibrary::entry(const Sprite& sprite) {
    if (failed_.count(&sprite) != 0) return nullptr;
    if (auto it = entries_.find(&sprite); it != entries_.end()) return &it->second;
    const PictureHeader head = headerOf(dataDir_, sprite);
    if (!head.error.empty()) {
        forget(sprite, head.error);
        return nullptr;
    }
    Entry e;
    e.info = {head.w, head.h, !head.mayBeClear};
    e.head = head;
    return &entries_.emplace(&sprite, std::move(e)).first->second;
}

const PictureLibrary::Info* PictureLibrary::info(const Sprite& sprite) {
    Entry* e = entry(sprite);
    return e != nullptr ? &e->info : nullptr;
}

SDL_Surface* PictureLibrary::decoded(const Sprite& sprite, Entry& e, int w, int h) {
    // A JPEG is decoded at the scale that covers the size asked for; a frame's decode serves every size it covers.
    for (auto it = decoded_.begin(); it != decoded_.end(); ++it) {
        if (it->first != &sprite) continue;
        SDL_Surface* d = it->second.get();
        if (!e.head.jpeg || (d->w >= std::min(w, e.info.w) && d->h >= std::min(h, e.info.h))) return d;
        decoded_.erase(it);
        break;
    }
    std::string error;
    // Held premultiplied, as every resampling wants it: once, however many sizes are made of it.
    SurfacePtr pixels = decodePicture(dataDir_ / sprite.path, e.head, w, h, error, Alpha::Premultiplied);
    if (!pixels) {
        forget(sprite, error);
        return nullptr;
    }
    // A JPEG has no alpha to look at: a background's 500,000 pixels need no reading to know that.
    e.info.opaque = e.head.jpeg || fullyOpaque(pixels.get());
    if (decoded_.size() >= kFrameDecodes) decoded_.erase(decoded_.begin());
    decoded_.emplace_back(&sprite, std::move(pixels));
    return decoded_.back().second.get();
}

SurfacePtr PictureLibrary::framed(const Sprite& sprite, int w, int h, const ShapeStyle& frame) {
    Entry* e = entry(sprite);
    if (e == nullptr || w <= 0 || h <= 0) return nullptr;
    SDL_Surface* pixels = decoded(sprite, *e, w, h);
    if (pixels == nullptr) return nullptr;
    SurfacePtr out;
    if (pixels->w == w && pixels->h == h) {
        // Decoded at just the size it is drawn at (a JPEG scaled in the decoder, usually): these very pixels.
        auto it = std::find_if(decoded_.begin(), decoded_.end(), [&](const auto& d) { return d.second.get() == pixels; });
        out = std::move(it->second);
        decoded_.erase(it);
        if (!e->info.opaque) unpremultiply(out.get());
    } else {
        out = resample(pixels, w, h);
    }
    if (out) frameShape(out.get(), frame);
    return out;
}

PictureLibrary::Key PictureLibrary::keyOf(const Sprite& sprite, int w, int h, const ShapeStyle& frame) {
    const bool bordered = frame.border > 0 && frame.borderColor.a > 0.0f;
    return {&sprite, w, h, static_cast<int>(frame.shape), frame.shape == Image::Shape::Rounded ? frame.radius : 0,
            bordered ? frame.border : 0, bordered ? packColor(frame.borderColor) : 0u};
}

SDL_Texture* PictureLibrary::fitted(const Sprite& sprite, int w, int h, const ShapeStyle& frame) {
    if (w <= 0 || h <= 0) return nullptr;
    const Key key = keyOf(sprite, w, h, frame);
    if (Kept* k = fitted_.find(key)) return k->texture.get();
    SurfacePtr pixels = framed(sprite, w, h, frame);
    if (!pixels) return nullptr;
    // An opaque picture in a plain frame is copied, not blended, and kept in the window's own pixel format when
    // that is XRGB (opaque ARGB words are XRGB ones, byte for byte), so drawing it is a straight copy of rows: most
    // of a screen's pixels, at a fraction of the cost.
    const Entry* e = entry(sprite);
    const bool opaque = e != nullptr && e->info.opaque && frameless(frame);
    SDL_Window* window = SDL_RenderGetWindow(renderer_);
    TexturePtr texture;
    if (opaque && window != nullptr && SDL_GetWindowPixelFormat(window) == SDL_PIXELFORMAT_RGB888) {
        texture.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STATIC, w, h));
        if (texture && SDL_UpdateTexture(texture.get(), nullptr, pixels->pixels, pixels->pitch) != 0) texture.reset();
    }
    if (!texture) texture.reset(SDL_CreateTextureFromSurface(renderer_, pixels.get()));
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture.get(), opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    const std::size_t bytes = static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4u;
    return fitted_.put(key, Kept{std::move(texture), w, h}, bytes).texture.get();
}

SurfacePtr PictureLibrary::framedPixels(const Sprite& sprite, int w, int h, const ShapeStyle& frame) {
    return framed(sprite, w, h, frame);
}

SDL_Texture* PictureLibrary::texture(const Sprite& sprite, int w, int h) {
    Entry* e = entry(sprite);
    if (e == nullptr) return nullptr;
    const Key key = keyOf(sprite, 0, 0, {});
    // Kept while it is at least as big as the size asked for (or the picture's own size, which is all there is).
    if (Kept* k = fitted_.find(key); k != nullptr && k->w >= std::min(w, e->info.w) && k->h >= std::min(h, e->info.h)) {
        return k->texture.get();
    }
    SDL_Surface* pixels = decoded(sprite, *e, w, h);
    if (pixels == nullptr) return nullptr;
    TexturePtr texture(SDL_CreateTextureFromSurface(renderer_, pixels));
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    const std::size_t bytes = static_cast<std::size_t>(pixels->w) * static_cast<std::size_t>(pixels->h) * 4u;
    return fitted_.put(key, Kept{std::move(texture), pixels->w, pixels->h}, bytes).texture.get();
}

std::string PictureLibrary::problemWith(const std::filesystem::path& dataDir, const Sprite& sprite) {
    std::string error;
    // The smallest scale is enough for a JPEG: damage is found in the compressed data, which is read whole at any.
    if (!decodePicture(dataDir / sprite.path, headerOf(dataDir, sprite), 1, 1, error)) return error.empty() ? "cannot decode the picture" : error;
    return {};
}

void PictureLibrary::endFrame() {
    decoded_.clear();
    fitted_.endFrame();
}

}  // namespace kq::sdl
