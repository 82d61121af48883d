#include "platform/sdl/picture_library.h"

#include <SDL2/SDL_image.h>
#include <png.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <fstream>
#include <future>
#include <thread>

#include "platform/sdl/band_upload.h"
#include "platform/sdl/jpeg_reader.h"
#include "platform/sdl/resample.h"

namespace kq::sdl {

namespace {

// Copies of pictures that are off screen (a hidden screen's icons and marks) are kept for coming back, the most
// recently drawn first, up to this many bytes in all and for two seconds at most. Anything bigger, a menu card,
// a portrait, a background, goes as soon as it is no longer shown: it would be held just when the next screen
// makes its own big copies, and making it again later costs one decode.
constexpr std::size_t kOffScreenBytes = 256u << 10;
constexpr std::uint64_t kKeepFitted = 120;
constexpr std::uint64_t kKeepTexture = 30;  // the same for a picture drawn while its size changes
// Below this many source pixels in all, starting threads costs more than decoding one picture after another.
constexpr long kWorthThreads = 300'000;
// Threads that help this one decode. More do not bring the first frame sooner (it waits for the biggest picture
// anyway), and each keeps a memory pool of its own holding what it decoded, a few hundred kilobytes apiece.
constexpr std::size_t kMostHelpers = 3;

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

// Told apart by their first bytes, not by their names.
enum class Sniffed { Jpeg, Png, Other, Unreadable };
Sniffed sniff(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    unsigned char head[8] = {};
    if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return in.gcount() > 0 ? Sniffed::Other : Sniffed::Unreadable;
    if (head[0] == 0xFF && head[1] == 0xD8 && head[2] == 0xFF) return Sniffed::Jpeg;
    static constexpr unsigned char kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    return std::equal(head, head + 8, kPng) ? Sniffed::Png : Sniffed::Other;
}

// The picture's own pixels in our ARGB format at w × h.
SurfacePtr fitDecoded(SDL_Surface* raw, int w, int h) {
    if (w == raw->w && h == raw->h) return SurfacePtr(SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0));
    return resample(raw, w, h);
}

using RowTarget = std::function<Uint32*(int)>;

// A JPEG decoded at the smallest of its scaled sizes that still covers w × h, written through `target` a row at a
// time: exactly that size goes straight through; any other is resampled row by row as it leaves the decoder.
bool streamJpeg(const std::filesystem::path& file, int w, int h, const RowTarget& target, std::string& error) {
    JpegReader reader(file);
    if (!reader.start(JpegReader::scaleFor(reader.width(), reader.height(), w, h))) {
        error = reader.error();
        return false;
    }
    const int ow = reader.outWidth();
    const int oh = reader.outHeight();
    bool good = true;
    if (ow == w && oh == h) {
        for (int y = 0; good && y < h; ++y) good = reader.readRow(target(y));
    } else {
        std::vector<Uint32> line(static_cast<std::size_t>(ow));
        int next = 0;
        RowSource rows;
        rows.w = ow;
        rows.h = oh;
        rows.format = SDL_PIXELFORMAT_RGB888;  // the decoder's alpha byte is 255 anyway: read as opaque
        rows.row = [&](int y) -> const Uint8* {
            for (; next <= y; ++next) {
                if (!reader.readRow(line.data())) return nullptr;
            }
            return reinterpret_cast<const Uint8*>(line.data());
        };
        good = resample(rows, w, h, target);
        // The last rows may not be needed, but a file cut short there is still a damaged file.
        for (; good && next < oh; ++next) good = reader.readRow(line.data());
    }
    if (!good) error = reader.ok() ? "cannot resample the picture" : reader.error();
    return good;
}

SurfacePtr fitJpeg(const std::filesystem::path& file, int w, int h, std::string& error) {
    SurfacePtr out = makeSurface(w, h);
    if (!out) {
        error = "out of memory";
        return nullptr;
    }
    if (!streamJpeg(file, w, h, [&](int y) { return pixelRow(out.get(), y); }, error)) return nullptr;
    return out;
}

struct Made {
    std::vector<SurfacePtr> pixels;  // one per fit asked for
    bool opaque = false;             // every pixel, whatever the header said
    std::string error;
};

// Decodes one picture once and makes every fitted copy asked of it. Touches nothing shared: it runs on threads.
Made makeFits(const std::filesystem::path& file, bool jpeg, SDL_Surface* decoded, const std::vector<PictureLibrary::Fit>& fits) {
    Made made;
    SurfacePtr own;
    if (jpeg) {
        made.opaque = true;
    } else {
        if (decoded == nullptr) {
            own.reset(IMG_Load(file.c_str()));
            decoded = own.get();
        }
        if (decoded == nullptr || decoded->w <= 0 || decoded->h <= 0) {
            made.error = decoded == nullptr ? IMG_GetError() : "the picture is empty";  // the error text is kept per thread
            return made;
        }
        made.opaque = fullyOpaque(decoded);
    }
    for (const auto& fit : fits) {
        SurfacePtr pixels = jpeg ? fitJpeg(file, fit.w, fit.h, made.error) : fitDecoded(decoded, fit.w, fit.h);
        if (!pixels) {
            if (made.error.empty()) made.error = SDL_GetError();
            made.pixels.clear();
            return made;
        }
        frameShape(pixels.get(), fit.frame);
        made.pixels.push_back(std::move(pixels));
    }
    return made;
}

}  // namespace

PictureLibrary::PictureLibrary(SDL_Renderer* renderer, std::filesystem::path dataDir, Log& log)
    : renderer_(renderer), dataDir_(std::move(dataDir)), log_(log) {}

void PictureLibrary::forget(const Sprite& sprite, const std::string& error) {
    // Said once; from then on the picture is simply not drawn.
    log_.line("cannot decode picture " + sprite.path + ": " + error);
    failed_.insert(&sprite);
    entries_.erase(&sprite);
    std::erase_if(fitted_, [&](const auto& f) { return std::get<0>(f.first) == &sprite; });
}

PictureLibrary::Header PictureLibrary::readHeader(const std::filesystem::path& file) {
    Header head;
    Entry& e = head.entry;
    switch (sniff(file)) {
        case Sniffed::Unreadable:
            head.error = "cannot read the file";
            break;
        case Sniffed::Jpeg: {
            JpegReader reader(file);
            e.kind = Kind::Jpeg;
            e.info = {reader.width(), reader.height(), true};
            head.error = reader.error();
            break;
        }
        case Sniffed::Png: {
            png_image png{};
            png.version = PNG_IMAGE_VERSION;
            e.kind = Kind::Png;
            if (png_image_begin_read_from_file(&png, file.c_str()) != 0) {
                // An alpha channel or a transparent colour may still leave every pixel opaque: the decode tells.
                e.info = {static_cast<int>(png.width), static_cast<int>(png.height), (png.format & PNG_FORMAT_FLAG_ALPHA) == 0};
                if (e.info.w <= 0 || e.info.h <= 0) head.error = "the picture is empty";
            } else {
                head.error = png.message;
            }
            png_image_free(&png);
            break;
        }
        case Sniffed::Other:
            // Any other kind SDL_image reads has no header we look into: decode it now, keep it for this frame.
            e.decoded.reset(IMG_Load(file.c_str()));
            if (!e.decoded || e.decoded->w <= 0 || e.decoded->h <= 0) {
                head.error = e.decoded ? "the picture is empty" : IMG_GetError();
            } else {
                e.info = {e.decoded->w, e.decoded->h, fullyOpaque(e.decoded.get())};
            }
            break;
    }
    return head;
}

PictureLibrary::Entry* PictureLibrary::entry(const Sprite& sprite) {
    if (failed_.count(&sprite) != 0) return nullptr;
    if (auto it = entries_.find(&sprite); it != entries_.end()) return &it->second;
    Header head = readHeader(dataDir_ / sprite.path);
    if (!head.error.empty()) {
        forget(sprite, head.error);
        return nullptr;
    }
    return &entries_.emplace(&sprite, std::move(head.entry)).first->second;
}

std::string PictureLibrary::problemWith(const std::filesystem::path& file) {
    Header head = readHeader(file);
    if (!head.error.empty() || head.entry.decoded) return head.error;
    if (head.entry.kind == Kind::Jpeg) {
        // Every row and the end marker, as the game reads them. The smallest scale is enough: damage is found in
        // the compressed data, which is read whole at any scale.
        JpegReader reader(file);
        if (reader.start(8)) {
            std::vector<Uint32> row(static_cast<std::size_t>(reader.outWidth()));
            for (int y = 0; y < reader.outHeight() && reader.readRow(row.data()); ++y) {
            }
        }
        return reader.error();
    }
    // Decoded as the game makes its copies of it.
    Made made = makeFits(file, false, nullptr, {});
    return made.error;
}

const PictureLibrary::Info* PictureLibrary::info(const Sprite& sprite) {
    Entry* e = entry(sprite);
    return e != nullptr ? &e->info : nullptr;
}

PictureLibrary::FitKey PictureLibrary::keyOf(const Sprite& sprite, int w, int h, const ShapeStyle& frame) {
    const bool bordered = frame.border > 0 && frame.borderColor.a > 0.0f;
    return {&sprite, w, h, static_cast<int>(frame.shape), frame.shape == Image::Shape::Rounded ? frame.radius : 0,
            bordered ? frame.border : 0, bordered ? packColor(frame.borderColor) : 0u};
}

Uint32 PictureLibrary::nativeFormat() const {
    SDL_Window* window = SDL_RenderGetWindow(renderer_);
    return window != nullptr ? SDL_GetWindowPixelFormat(window) : static_cast<Uint32>(SDL_PIXELFORMAT_UNKNOWN);
}

SDL_Texture* PictureLibrary::keep(const FitKey& key, TexturePtr texture, int w, int h, bool opaque) {
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture.get(), opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_Texture* out = texture.get();
    fitted_[key] = Fitted{std::move(texture), static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4u, frame_};
    return out;
}

SDL_Texture* PictureLibrary::keep(const FitKey& key, SurfacePtr pixels, bool opaque) {
    const int w = pixels->w;
    const int h = pixels->h;
    // An opaque picture in a plain frame is copied, not blended, and kept in the window's own pixel format, so
    // drawing it is a straight copy of rows: most of a screen's pixels, at a fraction of the cost.
    TexturePtr tex;
    if (opaque) {
        const Uint32 native = nativeFormat();
        // Opaque ARGB pixels are already XRGB ones, byte for byte: no converted copy needed for the usual window.
        if (native != SDL_PIXELFORMAT_UNKNOWN && native != SDL_PIXELFORMAT_RGB888 && native != SDL_PIXELFORMAT_ARGB8888) {
            pixels.reset(SDL_ConvertSurfaceFormat(pixels.get(), native, 0));
        }
        if (native != SDL_PIXELFORMAT_UNKNOWN && pixels) {
            tex.reset(SDL_CreateTexture(renderer_, native, SDL_TEXTUREACCESS_STATIC, w, h));
            if (tex && SDL_UpdateTexture(tex.get(), nullptr, pixels->pixels, pixels->pitch) != 0) tex.reset();
        }
    }
    if (!tex && pixels) tex.reset(SDL_CreateTextureFromSurface(renderer_, pixels.get()));
    return keep(key, std::move(tex), w, h, opaque);
}

bool PictureLibrary::prepare(const std::vector<Fit>& fits) {
    for (const Fit& f : fits) {
        if (f.sprite == nullptr) continue;
        if (auto it = fitted_.find(keyOf(*f.sprite, f.w, f.h, f.frame)); it != fitted_.end()) it->second.lastFrame = frame_;
    }
    // Before the new copies are made, so that what leaves the screen makes room for what comes on.
    letGoOffScreen();
    return make(fits);
}

void PictureLibrary::letGoOffScreen() {
    std::vector<std::map<FitKey, Fitted>::iterator> off;
    for (auto it = fitted_.begin(); it != fitted_.end(); ++it) {
        if (it->second.lastFrame != frame_) off.push_back(it);
    }
    std::sort(off.begin(), off.end(), [](const auto& a, const auto& b) { return a->second.lastFrame > b->second.lastFrame; });
    std::size_t kept = 0;
    for (auto it : off) {
        if (frame_ - it->second.lastFrame > kKeepFitted || kept + it->second.bytes > kOffScreenBytes) {
            fitted_.erase(it);
        } else {
            kept += it->second.bytes;
        }
    }
}

bool PictureLibrary::make(const std::vector<Fit>& fits) {
    struct Group {
        const Sprite* sprite;
        Entry* entry;
        std::vector<Fit> fits;
        std::vector<FitKey> keys;
        Made made;
    };
    struct Direct {
        const Sprite* sprite;
        Fit fit;
        FitKey key;
    };
    auto frameless = [](const Fit& f) {
        return f.frame.shape == Image::Shape::Rect && !(f.frame.border > 0 && f.frame.borderColor.a > 0.0f);
    };
    const Uint32 native = nativeFormat();
    std::vector<Group> groups;
    std::vector<Direct> direct;
    bool good = true;
    long work = 0;
    for (const Fit& f : fits) {
        if (f.sprite == nullptr || f.w <= 0 || f.h <= 0) continue;
        const FitKey key = keyOf(*f.sprite, f.w, f.h, f.frame);
        if (auto it = fitted_.find(key); it != fitted_.end()) {
            it->second.lastFrame = frame_;
            continue;
        }
        Entry* e = entry(*f.sprite);
        if (e == nullptr) {
            good = false;
            continue;
        }
        if (e->kind == Kind::Jpeg && frameless(f) && native != SDL_PIXELFORMAT_UNKNOWN) {
            // Opaque and unframed: decoded on this thread straight into its texture, a band at a time.
            if (std::none_of(direct.begin(), direct.end(), [&](const Direct& d) { return d.key == key; })) direct.push_back({f.sprite, f, key});
            continue;
        }
        auto g = std::find_if(groups.begin(), groups.end(), [&](const Group& x) { return x.sprite == f.sprite; });
        if (g == groups.end()) {
            groups.push_back({f.sprite, e, {}, {}, {}});
            g = groups.end() - 1;
            work += e->kind == Kind::Jpeg ? static_cast<long>(f.w) * f.h : static_cast<long>(e->info.w) * e->info.h;
        }
        if (std::find(g->keys.begin(), g->keys.end(), key) != g->keys.end()) continue;
        g->fits.push_back(f);
        g->keys.push_back(key);
    }
    // Pictures found broken are forgotten only at the end: until then the groups point into the entries.
    std::vector<std::pair<const Sprite*, std::string>> broken;
    auto streamDirect = [&] {
        for (const Direct& d : direct) {
            BandUpload upload(renderer_, native, d.fit.w, d.fit.h);
            std::string error = "cannot make a texture";
            if (upload.ready() && streamJpeg(dataDir_ / d.sprite->path, d.fit.w, d.fit.h, [&](int y) { return upload.row(y); }, error)) {
                if (keep(d.key, upload.finish(), d.fit.w, d.fit.h, true) != nullptr) continue;
            }
            broken.emplace_back(d.sprite, error);
        }
    };
    auto run = [&](Group& g) {
        g.made = makeFits(dataDir_ / g.sprite->path, g.entry->kind == Kind::Jpeg, g.entry->decoded.get(), g.fits);
    };
    // Side by side only while nothing is on screen yet: start-up waits for the slowest picture, not for all in
    // turn. Later, a screen's new pictures come one after another, so that no two decodes are under way at once
    // (and threads' memory pools are not left holding what they decoded).
    if (groups.size() < 2 || work < kWorthThreads || !fitted_.empty()) {
        streamDirect();
        for (Group& g : groups) run(g);
    } else {
        // Each group writes only its own result; the decoders read files and fill fresh surfaces. This thread
        // meanwhile does the work that needs the renderer, then helps.
        std::atomic<std::size_t> next{0};
        auto worker = [&] {
            for (std::size_t i; (i = next.fetch_add(1)) < groups.size();) run(groups[i]);
        };
        const std::size_t helpers =
            std::min<std::size_t>({groups.size(), std::max(1u, std::thread::hardware_concurrency()) - 1, kMostHelpers});
        std::vector<std::future<void>> others;
        for (std::size_t i = 0; i < helpers; ++i) others.push_back(std::async(std::launch::async, worker));
        streamDirect();
        worker();
        for (auto& f : others) f.wait();
    }
    for (Group& g : groups) {
        if (g.made.pixels.size() != g.fits.size()) {
            broken.emplace_back(g.sprite, g.made.error);
            continue;
        }
        g.entry->info.opaque = g.made.opaque;
        for (std::size_t i = 0; i < g.fits.size(); ++i) {
            // The decoded copy goes as soon as its texture exists.
            keep(g.keys[i], std::move(g.made.pixels[i]), g.made.opaque && frameless(g.fits[i]));
        }
    }
    for (const auto& [sprite, error] : broken) {
        if (failed_.count(sprite) == 0) forget(*sprite, error);
        good = false;
    }
    return good;
}

SDL_Texture* PictureLibrary::fitted(const Sprite& sprite, int w, int h, const ShapeStyle& frame) {
    if (w <= 0 || h <= 0) return nullptr;
    const FitKey key = keyOf(sprite, w, h, frame);
    if (auto it = fitted_.find(key); it != fitted_.end()) {
        it->second.lastFrame = frame_;
        return it->second.texture.get();
    }
    if (!make({Fit{&sprite, w, h, frame}})) return nullptr;
    auto it = fitted_.find(key);
    return it != fitted_.end() ? it->second.texture.get() : nullptr;
}

SurfacePtr PictureLibrary::framedPixels(const Sprite& sprite, int w, int h, const ShapeStyle& frame) {
    Entry* e = entry(sprite);
    if (e == nullptr || w <= 0 || h <= 0) return nullptr;
    Made made = makeFits(dataDir_ / sprite.path, e->kind == Kind::Jpeg, e->decoded.get(), {Fit{&sprite, w, h, frame}});
    if (made.pixels.size() != 1) {
        forget(sprite, made.error);
        return nullptr;
    }
    return std::move(made.pixels[0]);
}

SDL_Texture* PictureLibrary::texture(const Sprite& sprite, int w, int h) {
    Entry* e = entry(sprite);
    if (e == nullptr) return nullptr;
    e->textureFrame = frame_;
    // Kept while it is at least as big as the size asked for (or the picture's own size, which is all there is).
    if (e->texture && e->textureW >= std::min(w, e->info.w) && e->textureH >= std::min(h, e->info.h)) return e->texture.get();
    const std::filesystem::path file = dataDir_ / sprite.path;
    SurfacePtr own;
    SDL_Surface* pixels = e->decoded.get();
    std::string error;
    if (e->kind == Kind::Jpeg) {
        JpegReader reader(file);
        own = reader.decodeAll(JpegReader::scaleFor(e->info.w, e->info.h, w, h));
        error = reader.error();
        pixels = own.get();
    } else if (pixels == nullptr) {
        own.reset(IMG_Load(file.c_str()));
        pixels = own.get();
        if (pixels == nullptr) error = IMG_GetError();
    }
    if (pixels == nullptr || pixels->w <= 0 || pixels->h <= 0) {
        forget(sprite, error.empty() ? "the picture is empty" : error);
        return nullptr;
    }
    e->texture.reset(SDL_CreateTextureFromSurface(renderer_, pixels));
    if (!e->texture) return nullptr;
    SDL_SetTextureBlendMode(e->texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(e->texture.get(), SDL_ScaleModeLinear);
    e->textureW = pixels->w;
    e->textureH = pixels->h;
    return e->texture.get();
}

std::size_t PictureLibrary::bytesHeld() const {
    std::size_t bytes = 0;
    for (const auto& [key, f] : fitted_) bytes += f.bytes;
    for (const auto& [sprite, e] : entries_) {
        if (e.texture) bytes += static_cast<std::size_t>(e.textureW) * static_cast<std::size_t>(e.textureH) * 4u;
        if (e.decoded) bytes += static_cast<std::size_t>(e.decoded->h) * static_cast<std::size_t>(e.decoded->pitch);
    }
    return bytes;
}

void PictureLibrary::endFrame() {
    for (auto& [sprite, e] : entries_) {
        e.decoded.reset();  // only for the frame that needed its size
        if (frame_ - e.textureFrame > kKeepTexture) {
            e.texture.reset();
            e.textureW = e.textureH = 0;
        }
    }
    ++frame_;
    std::erase_if(fitted_, [&](const auto& entry) { return frame_ - entry.second.lastFrame > kKeepFitted; });
}

}  // namespace kq::sdl
