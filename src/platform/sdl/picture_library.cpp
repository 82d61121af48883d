#include "platform/sdl/picture_library.h"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>
#include <future>

#include "platform/sdl/resample.h"

namespace kq::sdl {

namespace {

constexpr std::uint64_t kKeepFrames = 120;  // a fitted copy outlives two seconds of not being drawn
constexpr std::uint64_t kKeepDecoded = 30;  // the full-size texture only while sizes change, or just after

std::uint32_t packColor(const Color& c) {
    auto byte = [](float v) { return static_cast<std::uint32_t>(std::lround(std::fmin(std::fmax(v, 0.0f), 1.0f) * 255.0f)); };
    return (byte(c.a) << 24) | (byte(c.r) << 16) | (byte(c.g) << 8) | byte(c.b);
}

bool fullyOpaque(SDL_Surface* s) {
    const SDL_PixelFormat* f = s->format;
    if (f->Amask == 0 && !SDL_ISPIXELFORMAT_INDEXED(f->format)) return true;
    if (f->BytesPerPixel != 4) return false;  // palettes and odd layouts: assume they blend
    for (int y = 0; y < s->h; ++y) {
        const Uint32* row = pixelRow(s, y);
        for (int x = 0; x < s->w; ++x) {
            if ((row[x] & f->Amask) != f->Amask) return false;
        }
    }
    return true;
}

}  // namespace

PictureLibrary::PictureLibrary(SDL_Renderer* renderer, std::filesystem::path dataDir, Log& log)
    : renderer_(renderer), dataDir_(std::move(dataDir)), log_(log) {}

PictureLibrary::Decoded* PictureLibrary::decode(const Sprite& sprite) {
    if (failed_.count(&sprite) != 0) return nullptr;
    auto it = decoded_.find(&sprite);
    if (it != decoded_.end() && it->second.pixels) {
        it->second.lastFrame = frame_;
        return &it->second;
    }
    // Kept as decoded (often three bytes a pixel): converting a full-screen picture would double its memory.
    SurfacePtr raw(IMG_Load((dataDir_ / sprite.path).c_str()));
    const bool good = raw && raw->w > 0 && raw->h > 0;
    return keep(sprite, std::move(raw), good ? "" : IMG_GetError(), good && fullyOpaque(raw.get()));
}

PictureLibrary::Decoded* PictureLibrary::keep(const Sprite& sprite, SurfacePtr raw, const std::string& error, bool opaque) {
    if (!raw || raw->w <= 0 || raw->h <= 0) {
        // Said once; from then on the picture is simply not drawn.
        log_.line("cannot decode picture " + sprite.path + ": " + error);
        failed_.insert(&sprite);
        decoded_.erase(&sprite);
        return nullptr;
    }
    Decoded& d = decoded_[&sprite];
    d.info = {raw->w, raw->h, opaque};
    d.pixels = std::move(raw);
    d.lastFrame = frame_;
    return &d;
}

void PictureLibrary::decodeAhead(const std::vector<const Sprite*>& sprites) {
    struct Job {
        const Sprite* sprite;
        std::future<void> done;
        SurfacePtr raw;
        std::string error;
        bool opaque = false;
    };
    std::vector<Job> jobs;
    for (const Sprite* s : sprites) {
        if (s == nullptr || failed_.count(s) != 0 || decoded_.count(s) != 0) continue;
        if (std::any_of(jobs.begin(), jobs.end(), [&](const Job& j) { return j.sprite == s; })) continue;
        jobs.push_back({s, {}, nullptr, {}, false});
    }
    if (jobs.size() < 2) return;  // one picture decodes just as well when it is drawn
    // Each job writes only its own slot; decoding reads files and fills fresh surfaces, nothing shared.
    for (Job& j : jobs) {
        j.done = std::async(std::launch::async, [&j, path = dataDir_ / j.sprite->path] {
            j.raw.reset(IMG_Load(path.c_str()));
            if (j.raw && j.raw->w > 0 && j.raw->h > 0) {
                j.opaque = fullyOpaque(j.raw.get());
            } else {
                j.error = IMG_GetError();  // the error text is kept per thread
            }
        });
    }
    for (Job& j : jobs) j.done.wait();
    for (Job& j : jobs) keep(*j.sprite, std::move(j.raw), j.error, j.opaque);
}

const PictureLibrary::Info* PictureLibrary::info(const Sprite& sprite) {
    if (auto it = decoded_.find(&sprite); it != decoded_.end()) return &it->second.info;
    Decoded* d = decode(sprite);
    return d != nullptr ? &d->info : nullptr;
}

SDL_Surface* PictureLibrary::pixels(const Sprite& sprite) {
    Decoded* d = decode(sprite);
    return d != nullptr ? d->pixels.get() : nullptr;
}

SDL_Texture* PictureLibrary::texture(const Sprite& sprite) {
    if (auto it = decoded_.find(&sprite); it != decoded_.end() && it->second.texture) {
        it->second.lastFrame = frame_;
        return it->second.texture.get();
    }
    Decoded* d = decode(sprite);
    if (d == nullptr) return nullptr;
    if (!d->texture) {
        d->texture.reset(SDL_CreateTextureFromSurface(renderer_, d->pixels.get()));
        if (!d->texture) return nullptr;
        SDL_SetTextureBlendMode(d->texture.get(), SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(d->texture.get(), SDL_ScaleModeLinear);
        // The texture has its own copy; a full-screen picture's decoded pixels are megabytes we need not keep.
        d->pixels.reset();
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
    SurfacePtr pixels = framedPixels(sprite, w, h, frame);
    if (!pixels) return nullptr;
    const Info* about = info(sprite);
    // An opaque picture in a plain frame is copied, not blended, and kept in the window's own pixel format, so
    // drawing it is a straight copy of rows: most of a screen's pixels, at a fraction of the cost.
    const bool opaque = about != nullptr && about->opaque && frame.shape == Image::Shape::Rect && !bordered;
    TexturePtr tex;
    if (opaque) {
        SDL_Window* window = SDL_RenderGetWindow(renderer_);
        const Uint32 native = window != nullptr ? SDL_GetWindowPixelFormat(window) : static_cast<Uint32>(SDL_PIXELFORMAT_UNKNOWN);
        // Opaque ARGB pixels are already XRGB ones, byte for byte: no converted copy needed for the usual window.
        SurfacePtr converted;
        SDL_Surface* upload = pixels.get();
        if (native != SDL_PIXELFORMAT_UNKNOWN && native != SDL_PIXELFORMAT_RGB888 && native != SDL_PIXELFORMAT_ARGB8888) {
            converted.reset(SDL_ConvertSurfaceFormat(pixels.get(), native, 0));
            upload = converted.get();
        }
        if (native != SDL_PIXELFORMAT_UNKNOWN && upload != nullptr) {
            tex.reset(SDL_CreateTexture(renderer_, native, SDL_TEXTUREACCESS_STATIC, w, h));
            if (tex && SDL_UpdateTexture(tex.get(), nullptr, upload->pixels, upload->pitch) != 0) tex.reset();
        }
    }
    if (!tex) tex.reset(SDL_CreateTextureFromSurface(renderer_, pixels.get()));
    if (!tex) return nullptr;
    SDL_SetTextureBlendMode(tex.get(), opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_Texture* out = tex.get();
    fitted_.emplace(key, Fitted{std::move(tex), frame_});
    return out;
}

SurfacePtr PictureLibrary::framedPixels(const Sprite& sprite, int w, int h, const ShapeStyle& frame) {
    Decoded* d = decode(sprite);
    if (d == nullptr || w <= 0 || h <= 0) return nullptr;
    SurfacePtr pixels = (w == d->pixels->w && h == d->pixels->h)
                            ? SurfacePtr(SDL_ConvertSurfaceFormat(d->pixels.get(), SDL_PIXELFORMAT_ARGB8888, 0))
                            : resample(d->pixels.get(), w, h);
    // Drawn sizes rarely change, and decoding again costs less than holding a full-screen picture twice.
    d->pixels.reset();
    if (pixels) frameShape(pixels.get(), frame);
    return pixels;
}

void PictureLibrary::endFrame() {
    for (auto& [sprite, d] : decoded_) {
        if (frame_ - d.lastFrame > kKeepDecoded) {
            d.pixels.reset();
            d.texture.reset();
        }
    }
    ++frame_;
    std::erase_if(fitted_, [&](const auto& entry) { return frame_ - entry.second.lastFrame > kKeepFrames; });
}

}  // namespace kq::sdl
