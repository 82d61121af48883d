#include "platform/sdl/scene_painter.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <string_view>

#include "platform/button.h"
#include "platform/image.h"
#include "platform/label.h"
#include "platform/panel_group.h"
#include "platform/sdl/clipped_copy.h"

namespace kq::sdl {

namespace {

constexpr float kInvisible = 1.0f / 512.0f;

Uint8 byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

Color times(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

std::uint64_t packLook(const Color& c) {
    return (static_cast<std::uint64_t>(byte(c.a)) << 24) | (static_cast<std::uint64_t>(byte(c.r)) << 16) |
           (static_cast<std::uint64_t>(byte(c.g)) << 8) | byte(c.b);
}

struct Flip {
    bool x = false;
    bool y = false;
    SDL_RendererFlip sdl() const {
        return static_cast<SDL_RendererFlip>((x ? SDL_FLIP_HORIZONTAL : 0) | (y ? SDL_FLIP_VERTICAL : 0));
    }
};

// A mirrored object has a negative width or height; draw it the right way round and remember the mirror.
Rect upright(Rect r, Flip& flip) {
    if (r.w < 0) {
        r.x += r.w;
        r.w = -r.w;
        flip.x = true;
    }
    if (r.h < 0) {
        r.y += r.h;
        r.h = -r.h;
        flip.y = true;
    }
    return r;
}

struct IntRect {
    int x, y, w, h;
};

IntRect snap(const PixelRect& r) {
    const int x = static_cast<int>(std::lround(r.x));
    const int y = static_cast<int>(std::lround(r.y));
    return {x, y, static_cast<int>(std::lround(r.x + r.w)) - x, static_cast<int>(std::lround(r.y + r.h)) - y};
}

bool framed(const ShapeStyle& style) { return style.shape != Image::Shape::Rect || style.border > 0; }

bool meets(const PixelRect& a, const PixelRect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

PixelRect fitAspect(const PixelRect& box, int pw, int ph) {
    if (pw <= 0 || ph <= 0 || box.w <= 0 || box.h <= 0) return box;
    const float s = std::min(box.w / static_cast<float>(pw), box.h / static_cast<float>(ph));
    const float w = static_cast<float>(pw) * s;
    const float h = static_cast<float>(ph) * s;
    return {box.x + (box.w - w) * 0.5f, box.y + (box.h - h) * 0.5f, w, h};
}

void copy(SDL_Renderer* r, SDL_Texture* t, const PixelRect& dst, const Color& tint, Flip flip) {
    SDL_SetTextureColorMod(t, byte(tint.r), byte(tint.g), byte(tint.b));
    SDL_SetTextureAlphaMod(t, byte(tint.a));
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(t, &mode);
    // Opaque pictures are copied without blending, unless they are being faded.
    const bool fading = mode == SDL_BLENDMODE_NONE && byte(tint.a) < 255;
    if (fading) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    copyClipped(r, t, SDL_FRect{dst.x, dst.y, dst.w, dst.h}, flip.sdl());
    if (fading) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
}

}  // namespace

ScenePainter::ScenePainter(SDL_Renderer* renderer, const Scene& scene, Log& log)
    : renderer_(renderer), fonts_(scene.assets().dataDir(), log), pictures_(renderer, scene.assets().dataDir(), log),
      text_(renderer, fonts_), shapes_(renderer), dissolves_(renderer) {
    SDL_RendererInfo info{};
    const bool known = SDL_GetRendererInfo(renderer, &info) == 0;
    keepsPixels_ = known && info.name != nullptr && std::string_view(info.name) == "software";
    useCanvas_ = known && !keepsPixels_ && (info.flags & SDL_RENDERER_TARGETTEXTURE) != 0;
}

bool ScenePainter::sameLook(const Item& a, const Item& b) {
    auto eq = [](const PixelRect& p, const PixelRect& q) { return p.x == q.x && p.y == q.y && p.w == q.w && p.h == q.h; };
    return a.image == b.image && a.label == b.label && a.color == b.color && a.alpha == b.alpha && a.eaten == b.eaten &&
           a.flipX == b.flipX && a.flipY == b.flipY && a.style.shape == b.style.shape && a.style.radius == b.style.radius &&
           a.style.border == b.style.border && a.style.fill == b.style.fill && a.style.borderColor == b.style.borderColor &&
           eq(a.placed, b.placed) && eq(a.box, b.box) && eq(a.bounds, b.bounds) && a.squeeze.factor == b.squeeze.factor &&
           a.squeeze.centre == b.squeeze.centre && a.pixelsPerUnit == b.pixelsPerUnit && a.sprite == b.sprite &&
           a.material == b.material && a.resizing == b.resizing && a.revision == b.revision && a.textHash == b.textHash &&
           a.font == b.font && a.fontSize == b.fontSize && a.minFontSize == b.minFontSize && a.lineSpacing == b.lineSpacing &&
           a.outlineWidth == b.outlineWidth && a.alignX == b.alignX && a.alignY == b.alignY && a.wrap == b.wrap &&
           a.labelColor == b.labelColor && a.outlineColor == b.outlineColor;
}

bool ScenePainter::covers(const Item& item) const {
    if (!item.opaque) return false;
    const PixelRect view = letterbox_.viewport();
    const PixelRect r = item.squeeze.apply(item.placed);
    return r.x <= view.x + 0.5f && r.y <= view.y + 0.5f && r.x + r.w >= view.x + view.w - 0.5f &&
           r.y + r.h >= view.y + view.h - 0.5f;
}

bool ScenePainter::overBudget(double ahead) const {
    if (makeBudget_ <= 0.0 || redrawAll_) return false;
    const double ticks = static_cast<double>(SDL_GetPerformanceFrequency());
    return static_cast<double>(SDL_GetPerformanceCounter() - frameStart_) / ticks + ahead > makeBudget_;
}

void ScenePainter::addRegion(SDL_Rect r) {
    // Regions that overlap or touch become one, so no pixel is drawn twice; past a handful, one box holds them all.
    constexpr std::size_t kMostRegions = 8;
    for (std::size_t i = 0; i < regions_.size();) {
        const SDL_Rect& q = regions_[i];
        if (r.x <= q.x + q.w && q.x <= r.x + r.w && r.y <= q.y + q.h && q.y <= r.y + r.h) {
            SDL_UnionRect(&r, &q, &r);
            regions_[i] = regions_.back();
            regions_.pop_back();
            i = 0;  // the grown region may reach ones already passed
        } else {
            ++i;
        }
    }
    regions_.push_back(r);
    if (regions_.size() > kMostRegions) {
        SDL_Rect all = regions_[0];
        for (const SDL_Rect& q : regions_) SDL_UnionRect(&all, &q, &all);
        regions_.assign(1, all);
    }
}

void ScenePainter::fillBars(const Color& c) {
    const IntRect v = snap(letterbox_.viewport());
    const int w = letterbox_.pixelWidth();
    const int h = letterbox_.pixelHeight();
    SDL_SetRenderDrawColor(renderer_, byte(c.r), byte(c.g), byte(c.b), 255);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    const SDL_Rect bars[] = {{0, 0, w, v.y}, {0, v.y + v.h, w, h - v.y - v.h}, {0, v.y, v.x, v.h}, {v.x + v.w, v.y, w - v.x - v.w, v.h}};
    for (const SDL_Rect& b : bars) {
        if (b.w > 0 && b.h > 0) SDL_RenderFillRect(renderer_, &b);
    }
}

bool ScenePainter::draw(Scene& scene, int pixelWidth, int pixelHeight) {
    letterbox_ = Letterbox(scene.referenceSize(), pixelWidth, pixelHeight);
    mostMade_ = ShapePainter::mostMadeSide(pixelWidth, pixelHeight);
    shapes_.setMostMadeSide(mostMade_);
    SDL_RenderSetClipRect(renderer_, nullptr);
    const Object& root = scene.root();
    DrawState top;
    top.placement = root.placement();
    // Start from the last thing that hides everything before it. A plain colour becomes the clear itself (bars
    // included: the bars are the background's colour); an opaque picture leaves only the bars to fill.
    std::size_t first = 0;
    bool plainCover = false;
    bool pictureCover = false;
    // The pictures that show are made ready before anything is drawn. One that turns out not to decode is gone
    // from then on, and the frame is worked out again without it (what it hid may show now).
    bool ready = true;
    bool later = false;  // pictures left for the next frames, to keep this one within its decoding time
    do {
        items_.clear();
        for (const auto& child : root.children()) collect(*child, top, scene.input().pressed());
        first = 0;
        plainCover = pictureCover = false;
        for (std::size_t i = items_.size(); i-- > 0;) {
            if (!covers(items_[i])) continue;
            for (std::size_t j = i + 1; j-- > 0;) {
                if (items_[j].plain && covers(items_[j])) {
                    barColor = items_[j].color;
                    break;
                }
            }
            plainCover = items_[i].plain;
            pictureCover = !plainCover;
            first = plainCover ? i + 1 : i;
            break;
        }
        ready = true;
        later = false;
        frameStart_ = SDL_GetPerformanceCounter();
        int made = 0;
        madeNew_ = false;
        for (std::size_t i = first; i < items_.size(); ++i) {
            Item& item = items_[i];
            if (item.label != nullptr) {
                // A label never drawn before waits like a new picture; one that changed is laid out again at once
                // (its old text must not vanish for a frame).
                const bool fresh = !text_.has(*item.label);
                if (fresh && made > 0 && overBudget()) {
                    item.waits = true;
                    later = true;
                    continue;
                }
                made += fresh ? 1 : 0;
                madeNew_ = made > 0;
                item.bounds = text_.bounds(*item.label, item.box, item.pixelsPerUnit, item.squeeze);
                continue;
            }
            if (item.image == nullptr || item.image->sprite() == nullptr || item.eaten > 0.0f) continue;
            if (item.resizing && !framed(item.style)) continue;  // drawn scaled, not fitted
            if (!meets(item.bounds, letterbox_.viewport())) continue;  // nowhere on screen: nothing to make
            const ShapePainter::Made& m = item.made;
            const Sprite& sprite = *item.image->sprite();
            // Past this frame's time for new pictures, one that is not made yet waits for a later frame; each frame
            // makes one at least, and what hides everything behind it never waits (the screen would show nothing).
            // A picture that would run past that time, by what pictures have cost so far for their size, waits too.
            const bool fresh = !pictures_.has(sprite, m.w, m.h, m.style);
            const PictureLibrary::Info* info = fresh ? pictures_.info(sprite) : nullptr;
            const double pixels = info != nullptr ? static_cast<double>(info->w) * static_cast<double>(info->h) : 0.0;
            if (fresh && made > 0 && i != first && overBudget(pixels * secondsPerPixel_)) {
                item.waits = true;
                later = true;
                continue;
            }
            made += fresh ? 1 : 0;
            madeNew_ = made > 0;
            const Uint64 before = SDL_GetPerformanceCounter();
            if (pictures_.fitted(sprite, m.w, m.h, m.style) == nullptr && pictures_.info(sprite) == nullptr) ready = false;
            if (fresh && pixels > 0.0) {
                const double took = static_cast<double>(SDL_GetPerformanceCounter() - before) /
                                    static_cast<double>(SDL_GetPerformanceFrequency()) / pixels;
                secondsPerPixel_ = secondsPerPixel_ > 0.0 ? 0.75 * secondsPerPixel_ + 0.25 * took : took;
            }
        }
    } while (!ready);
    // Those left for later are not on screen this frame: the next frame finds them new and draws them then.
    if (later) std::erase_if(items_, [](const Item& item) { return item.waits; });

    // A renderer that does not keep last frame's pixels draws into a canvas texture of its own that does, copied
    // to the window after each frame that changed something.
    if (useCanvas_ && (!canvas_ || canvasW_ != pixelWidth || canvasH_ != pixelHeight)) {
        canvas_.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, pixelWidth, pixelHeight));
        if (canvas_) {
            SDL_SetTextureBlendMode(canvas_.get(), SDL_BLENDMODE_NONE);
            // Copied pixel for pixel: nothing to filter, and a filtering copy costs a renderer without a GPU (a
            // virtual display's) several reads a pixel.
            SDL_SetTextureScaleMode(canvas_.get(), SDL_ScaleModeNearest);
        }
        canvasW_ = canvas_ ? pixelWidth : 0;
        canvasH_ = canvas_ ? pixelHeight : 0;
        redrawAll_ = true;
    }
    const bool keeps = keepsPixels_ || canvas_ != nullptr;
    bool everything = redrawAll_ || pixelWidth != previousW_ || pixelHeight != previousH_ || first != previousFirst_ ||
                      !(barColor == previousBars_);
    const IntRect v = snap(letterbox_.viewport());
    regions_.clear();
    if (!everything) {
        // Only the places where something looks different from last frame, old place and new, each on its own
        // (a spark in the sky and a flame at the bottom do not redraw everything between them).
        // Items are matched with last frame's by what they draw, so one that comes or goes redraws only its own
        // place; one that kept its look but not its place in the drawing order is drawn again too.
        auto identity = [](const Item& it) -> const void* {
            return it.image != nullptr ? static_cast<const void*>(it.image) : it.label;
        };
        lookup_.clear();
        for (std::size_t j = first; j < previous_.size(); ++j) lookup_.emplace_back(identity(previous_[j]), j);
        std::sort(lookup_.begin(), lookup_.end());
        matched_.assign(previous_.size(), false);
        auto dirty = [&](const PixelRect& r) {
            if (r.w <= 0 || r.h <= 0) return;
            // Within the view before they become whole numbers: an item far off screen lies past what an int holds.
            auto within = [](float p, int lo, int hi) { return static_cast<int>(std::clamp(p, static_cast<float>(lo), static_cast<float>(hi))); };
            const int x0 = within(std::floor(r.x) - 1, v.x, v.x + v.w);
            const int y0 = within(std::floor(r.y) - 1, v.y, v.y + v.h);
            const int x1 = within(std::ceil(r.x + r.w) + 1, v.x, v.x + v.w);
            const int y1 = within(std::ceil(r.y + r.h) + 1, v.y, v.y + v.h);
            if (x1 > x0 && y1 > y0) addRegion({x0, y0, x1 - x0, y1 - y0});
        };
        std::size_t lastMatched = 0;
        for (std::size_t i = first; i < items_.size(); ++i) {
            const void* id = identity(items_[i]);
            auto at = std::lower_bound(lookup_.begin(), lookup_.end(), std::pair<const void*, std::size_t>{id, 0});
            while (at != lookup_.end() && at->first == id && matched_[at->second]) ++at;
            if (at == lookup_.end() || at->first != id) {
                dirty(items_[i].bounds);
                continue;
            }
            const std::size_t j = at->second;
            matched_[j] = true;
            if (j + 1 > lastMatched && sameLook(items_[i], previous_[j])) {
                lastMatched = j + 1;
                continue;
            }
            dirty(items_[i].bounds);
            dirty(previous_[j].bounds);
        }
        for (std::size_t j = first; j < previous_.size(); ++j) {
            if (!matched_[j]) dirty(previous_[j].bounds);
        }
        if (regions_.empty() && !later) {
            // Nothing on screen changed: nothing is drawn, and the caller has nothing to present.
            drawn_ = 0;
            hidden_ = first;
            previous_.swap(items_);
            lastSizes_.swap(sizes_);
            sizes_.clear();
            pictures_.endFrame();
            text_.endFrame();
            return false;
        }
        if (!keeps) everything = true;  // what changed is drawn on a fresh frame with everything else
    }
    if (everything) {
        regions_.clear();
        regions_.push_back({v.x, v.y, v.w, v.h});
    }
    if (canvas_) SDL_SetRenderTarget(renderer_, canvas_.get());
    if (everything) {
        if (pictureCover) {
            fillBars(barColor);
        } else {
            SDL_SetRenderDrawColor(renderer_, byte(barColor.r), byte(barColor.g), byte(barColor.b), 255);
            SDL_RenderClear(renderer_);
        }
    }
    std::size_t drawn = 0;
    for (const SDL_Rect& clip : regions_) {
        if (clip.w <= 0 || clip.h <= 0) continue;
        // Whatever slides past the reference edges is cut off there, so the bars stay clean.
        SDL_RenderSetClipRect(renderer_, &clip);
        if (!everything && !pictureCover) {
            SDL_SetRenderDrawColor(renderer_, byte(barColor.r), byte(barColor.g), byte(barColor.b), 255);
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
            SDL_RenderFillRect(renderer_, &clip);
        }
        const float cx0 = static_cast<float>(clip.x);
        const float cy0 = static_cast<float>(clip.y);
        const float cx1 = static_cast<float>(clip.x + clip.w);
        const float cy1 = static_cast<float>(clip.y + clip.h);
        for (std::size_t i = first; i < items_.size(); ++i) {
            const Item& item = items_[i];
            const PixelRect& b = item.bounds;
            if (b.x >= cx1 || b.y >= cy1 || b.x + b.w <= cx0 || b.y + b.h <= cy0) continue;
            ++drawn;
            if (item.label != nullptr) {
                text_.draw(*item.label, item.box, item.pixelsPerUnit, item.alpha, item.squeeze);
            } else {
                drawImage(item);
            }
        }
        SDL_RenderSetClipRect(renderer_, nullptr);
    }
    if (canvas_) {
        SDL_SetRenderTarget(renderer_, nullptr);
        SDL_RenderCopy(renderer_, canvas_.get(), nullptr, nullptr);
    }
    drawn_ = drawn;
    hidden_ = first;
    previous_.swap(items_);
    previousFirst_ = first;
    previousBars_ = barColor;
    previousW_ = pixelWidth;
    previousH_ = pixelHeight;
    redrawAll_ = false;

    lastSizes_.swap(sizes_);
    sizes_.clear();
    pictures_.endFrame();
    text_.endFrame();
    shapes_.endFrame();
    dissolves_.endFrame();
    return true;
}

PixelSqueeze ScenePainter::squeezeOf(const DrawState& at) const {
    PixelSqueeze squeeze;
    if (at.squeeze == 1.0f) return squeeze;
    Flip ignored;
    const PixelRect r = letterbox_.toPixels(upright(at.squeezeAround, ignored));
    squeeze.factor = at.squeeze;
    squeeze.centre = Vec2{r.x + r.w * 0.5f, r.y + r.h * 0.5f};
    return squeeze;
}

void ScenePainter::collect(const Object& o, const DrawState& parent, const Object* pressed) {
    if (!o.shownSelf() || o.destroyed()) return;
    DrawState state = parent;
    state.placement = place(o.layout, parent.placement);
    state.tint = Color{};  // a button's look is for its own object
    const bool held = pressed == &o;
    for (const auto& component : o.components()) {
        if (const auto* e = dynamic_cast<const Element*>(component.get())) e->adjust(state, held);
    }
    if (state.alpha <= kInvisible) return;
    for (const auto& component : o.components()) {
        if (const auto* e = dynamic_cast<const Element*>(component.get())) e->draw(*this, state);
    }
    for (const auto& child : o.children()) collect(*child, state, pressed);
}

void ScenePainter::text(const Label& label, const DrawState& at) {
    if (label.text().empty() || at.alpha <= kInvisible) return;
    Item item;
    item.label = &label;
    Flip ignored;
    item.box = letterbox_.toPixels(upright(at.placement.world(), ignored));
    item.placed = item.box;
    item.pixelsPerUnit = letterbox_.scale() * std::abs(at.placement.scale.y);
    item.alpha = at.alpha;
    item.squeeze = squeezeOf(at);
    item.revision = label.revision();
    item.textHash = std::hash<std::string>{}(label.text());
    item.font = label.font();
    item.fontSize = label.fontSize;
    item.minFontSize = label.minFontSize;
    item.lineSpacing = label.lineSpacing;
    item.outlineWidth = label.outlineWidth;
    item.alignX = static_cast<int>(label.alignX);
    item.alignY = static_cast<int>(label.alignY);
    item.wrap = label.wrap;
    item.labelColor = label.color;
    item.outlineColor = label.outlineColor;
    items_.push_back(item);  // laid out, and its bounds known, once it is known to show (draw)
}

void ScenePainter::image(const Image& image, const DrawState& at) {
    Item item;
    item.image = &image;
    item.alpha = at.alpha;
    item.squeeze = squeezeOf(at);
    item.color = times(image.color, at.tint);
    const bool bordered = image.borderWidth > 0 && image.borderColor.a * at.alpha > kInvisible;
    if (item.color.a * at.alpha <= kInvisible && !bordered) return;

    // A dissolve that has eaten everything shows nothing; one that has not started shows the plain image.
    if (const Material* m = image.material(); m != nullptr && m->kind != Material::Kind::Plain) {
        const float p = image.materialProgress();
        item.eaten = m->kind == Material::Kind::Dissolve ? p : 1.0f - p;
        if (item.eaten >= 1.0f) return;
    }

    Flip flip;
    const PixelRect full = letterbox_.toPixels(upright(at.placement.world(), flip));
    item.flipX = flip.x;
    item.flipY = flip.y;
    const float unit = letterbox_.scale() * std::min(std::abs(at.placement.scale.x), std::abs(at.placement.scale.y));
    ShapeStyle& style = item.style;
    style.shape = image.shape;
    style.radius = image.shape == Image::Shape::Rounded ? static_cast<int>(std::lround(image.cornerRadius * unit)) : 0;
    style.border = image.borderWidth > 0 ? std::max(1, static_cast<int>(std::lround(image.borderWidth * unit))) : 0;
    style.borderColor = image.borderColor;
    style.fill = item.color;

    const Sprite* sprite = image.sprite();
    const PictureLibrary::Info* picture = sprite != nullptr ? pictures_.info(*sprite) : nullptr;
    if (sprite != nullptr && picture == nullptr) return;  // a picture that will not decode is drawn as nothing
    item.placed = (picture != nullptr && image.preserveAspect) ? fitAspect(full, picture->w, picture->h) : full;
    const IntRect px = snap(item.placed);
    if (px.w <= 0 || px.h <= 0) return;
    item.box = {static_cast<float>(px.x), static_cast<float>(px.y), static_cast<float>(px.w), static_cast<float>(px.h)};

    const bool plainShape = style.border == 0 && style.shape == Image::Shape::Rect && item.eaten <= 0.0f;
    const bool solid = item.color.a * at.alpha >= 1.0f;
    item.plain = sprite == nullptr && plainShape && solid;
    item.opaque = solid && plainShape && (sprite == nullptr || picture->opaque);
    item.sprite = sprite;
    item.material = image.material();
    if (sprite != nullptr) {
        const std::pair<int, int> size{px.w, px.h};
        sizes_[&image] = size;
        const auto last = lastSizes_.find(&image);
        item.resizing = last != lastSizes_.end() && last->second != size;
    }
    const PixelRect a = item.squeeze.apply(item.placed);
    const PixelRect b = item.squeeze.apply(item.box);
    const float bx0 = std::min(a.x, b.x);
    const float by0 = std::min(a.y, b.y);
    item.bounds = {bx0, by0, std::max(a.x + a.w, b.x + b.w) - bx0, std::max(a.y + a.h, b.y + b.h) - by0};
    const IntRect made = snap(item.box);
    item.made = ShapePainter::shrunk(mostMade_, made.w, made.h, style);
    items_.push_back(item);
}

void ScenePainter::drawImage(const Item& item) {
    const Image& image = *item.image;
    const ShapeStyle& style = item.style;
    const Color& color = item.color;
    const float alpha = item.alpha;
    const Sprite* sprite = image.sprite();
    const IntRect px = snap(item.box);
    const ShapePainter::Made& m = item.made;
    const PixelRect dst = item.squeeze.apply(item.box);
    const Flip flip{item.flipX, item.flipY};

    if (item.eaten > 0.0f) {
        DissolvePainter::Source source;
        source.owner = &image;
        source.material = image.material();
        source.look = (packLook(color) << 32) ^ (packLook(style.borderColor) << 8) ^
                      (static_cast<std::uint64_t>(style.radius) << 40) ^ (static_cast<std::uint64_t>(style.border) << 52) ^
                      (static_cast<std::uint64_t>(style.shape) << 60) ^ reinterpret_cast<std::uintptr_t>(sprite);
        source.w = m.w;
        source.h = m.h;
        auto make = [&]() -> SurfacePtr {
            if (sprite == nullptr) return rasterShape(m.style, m.w, m.h, 0, 0, m.w, m.h);
            SurfacePtr s = pictures_.framedPixels(*sprite, m.w, m.h, m.style);
            if (!s || color == Color{}) return s;
            // The tint goes into the pixels, so the glow keeps the material's own colour.
            for (int y = 0; y < s->h; ++y) {
                Uint32* row = pixelRow(s.get(), y);
                for (int x = 0; x < s->w; ++x) {
                    const Uint32 p = row[x];
                    auto ch = [&](int shift, float k) {
                        return static_cast<Uint32>(mulAdd(static_cast<float>((p >> shift) & 0xFF), std::clamp(k, 0.0f, 1.0f), 0.5f))
                               << shift;
                    };
                    row[x] = ch(24, color.a) | ch(16, color.r) | ch(8, color.g) | ch(0, color.b);
                }
            }
            return s;
        };
        if (!dissolves_.ready(source) && makeBudget_ > 0.0 && !redrawAll_) {
            // Making a dissolve's pixels costs about as much as a new picture, and painting its cut as much again,
            // so with a time for new pictures each gets a frame: the pixels are made in this one (or a later one,
            // when this one made pictures already or is past its time) and the cut is painted from the next.
            // Meanwhile the whole image shows at the start of a dissolve eating it, nothing at the start of one
            // bringing it back.
            if (!madeNew_ && !overBudget()) dissolves_.prepare(source, make);
            if (item.eaten >= 0.5f) return;
            if (SDL_Texture* t = sprite != nullptr ? pictures_.fitted(*sprite, m.w, m.h, m.style) : nullptr) {
                Color tint = color;
                tint.a *= alpha;
                copy(renderer_, t, dst, tint, flip);
            } else if (sprite == nullptr) {
                shapes_.draw(style, item.box, alpha, item.squeeze);
            }
            return;
        }
        // Drawn from the dissolve's own pixels from now on: the fitted copy is not held beside them.
        if (sprite != nullptr) pictures_.release(*sprite, m.w, m.h, m.style);
        dissolves_.draw(source, make, item.eaten, *image.material(), dst, alpha);
        return;
    }

    if (sprite == nullptr) {
        shapes_.draw(style, item.box, alpha, item.squeeze);
        return;
    }
    Color tint = color;
    tint.a *= alpha;
    if (item.resizing && !framed(style)) {
        // Mid-tween: draw the picture scaled rather than refit it every frame; it is refit once it settles.
        if (SDL_Texture* t = pictures_.texture(*sprite, px.w, px.h)) copy(renderer_, t, item.squeeze.apply(item.placed), tint, flip);
        return;
    }
    if (SDL_Texture* t = pictures_.fitted(*sprite, m.w, m.h, m.style)) copy(renderer_, t, dst, tint, flip);
}

}  // namespace kq::sdl
