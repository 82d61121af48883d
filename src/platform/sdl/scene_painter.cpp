#include "platform/sdl/scene_painter.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/button.h"
#include "platform/image.h"
#include "platform/label.h"
#include "platform/panel_group.h"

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
    const SDL_FRect rect{dst.x, dst.y, dst.w, dst.h};
    if (flip.x || flip.y) {
        SDL_RenderCopyExF(r, t, nullptr, &rect, 0.0, nullptr, flip.sdl());
    } else {
        SDL_RenderCopyF(r, t, nullptr, &rect);
    }
    if (fading) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
}

}  // namespace

ScenePainter::ScenePainter(SDL_Renderer* renderer, const Scene& scene, Log& log)
    : renderer_(renderer), fonts_(scene.assets().dataDir(), log), pictures_(renderer, scene.assets().dataDir(), log),
      text_(renderer, fonts_), shapes_(renderer), dissolves_(renderer) {}

bool ScenePainter::clearFor(const PixelRect* rect, const Color* color) {
    if (cleared_) return false;
    cleared_ = true;
    const PixelRect view = letterbox_.viewport();
    const bool background = rect != nullptr && color != nullptr && color->a >= 1.0f && rect->x <= view.x + 0.5f &&
                            rect->y <= view.y + 0.5f && rect->x + rect->w >= view.x + view.w - 0.5f &&
                            rect->y + rect->h >= view.y + view.h - 0.5f;
    const Color c = background ? *color : barColor;
    SDL_SetRenderDrawColor(renderer_, byte(c.r), byte(c.g), byte(c.b), 255);
    SDL_RenderClear(renderer_);
    // Whatever slides past the reference edges is cut off there, so the bars stay clean.
    const SDL_Rect clip = [&] {
        const IntRect i = snap(view);
        return SDL_Rect{i.x, i.y, i.w, i.h};
    }();
    SDL_RenderSetClipRect(renderer_, &clip);
    return background;
}

void ScenePainter::draw(Scene& scene, int pixelWidth, int pixelHeight) {
    letterbox_ = Letterbox(scene.referenceSize(), pixelWidth, pixelHeight);
    cleared_ = false;
    SDL_RenderSetClipRect(renderer_, nullptr);
    const Object& root = scene.root();
    const Object* pressed = scene.input().pressed();
    Context top;
    top.placement = root.placement();
    for (const auto& child : root.children()) visit(*child, top, pressed);
    clearFor(nullptr, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);

    lastSizes_.swap(sizes_);
    sizes_.clear();
    pictures_.endFrame();
    text_.endFrame();
    shapes_.endFrame();
    dissolves_.endFrame();
}

void ScenePainter::visit(const Object& o, const Context& parent, const Object* pressed) {
    if (!o.shownSelf() || o.destroyed()) return;
    Context c = parent;
    c.placement = place(o.layout, parent.placement);
    if (const auto* group = o.get<PanelGroup>()) c.alpha *= group->alpha;
    if (c.alpha <= kInvisible) return;

    const Button* button = o.get<Button>();
    const bool held = button != nullptr && button->interactable && pressed == &o;
    if (held) {
        Flip ignored;
        const PixelRect r = letterbox_.toPixels(upright(c.placement.world(), ignored));
        // Only one object is held at a time, so the squeeze never nests.
        c.squeeze.factor = button->pressedScale;
        c.squeeze.centre = Vec2{r.x + r.w * 0.5f, r.y + r.h * 0.5f};
    }
    for (const auto& component : o.components()) {
        if (const auto* image = dynamic_cast<const Image*>(component.get())) {
            drawImage(*image, button, held, c);
        } else if (const auto* label = dynamic_cast<const Label*>(component.get())) {
            Flip ignored;
            const PixelRect box = letterbox_.toPixels(upright(c.placement.world(), ignored));
            clearFor(nullptr, nullptr);
            text_.draw(*label, box, letterbox_.scale() * std::abs(c.placement.scale.y), c.alpha, c.squeeze);
        }
    }
    for (const auto& child : o.children()) visit(*child, c, pressed);
}

void ScenePainter::drawImage(const Image& image, const Button* button, bool held, const Context& c) {
    Color color = image.color;
    if (button != nullptr) {
        color = times(color, !button->interactable ? button->disabledTint : held ? button->pressedTint : button->normalTint);
    }
    const float alpha = c.alpha;
    if (color.a * alpha <= kInvisible && !(image.borderWidth > 0 && image.borderColor.a * alpha > kInvisible)) return;

    // A dissolve that has eaten everything shows nothing; one that has not started shows the plain image.
    float eaten = 0.0f;
    if (const Material* m = image.material(); m != nullptr && m->kind != Material::Kind::Plain) {
        const float p = image.materialProgress();
        eaten = m->kind == Material::Kind::Dissolve ? p : 1.0f - p;
        if (eaten >= 1.0f) return;
    }

    Flip flip;
    const PixelRect full = letterbox_.toPixels(upright(c.placement.world(), flip));
    const float unit = letterbox_.scale() * std::min(std::abs(c.placement.scale.x), std::abs(c.placement.scale.y));
    ShapeStyle style;
    style.shape = image.shape;
    style.radius = image.shape == Image::Shape::Rounded ? static_cast<int>(std::lround(image.cornerRadius * unit)) : 0;
    style.border = image.borderWidth > 0 ? std::max(1, static_cast<int>(std::lround(image.borderWidth * unit))) : 0;
    style.borderColor = image.borderColor;
    style.fill = color;

    const Sprite* sprite = image.sprite();
    SDL_Surface* pixels = sprite != nullptr ? pictures_.pixels(*sprite) : nullptr;
    if (sprite != nullptr && pixels == nullptr) return;  // a picture that will not decode is drawn as nothing
    const PixelRect placed = (sprite != nullptr && image.preserveAspect) ? fitAspect(full, pixels->w, pixels->h) : full;
    const IntRect px = snap(placed);
    if (px.w <= 0 || px.h <= 0) return;

    const bool plain = sprite == nullptr && style.border == 0 && style.shape == Image::Shape::Rect && eaten <= 0.0f;
    if (clearFor(plain ? &placed : nullptr, &color)) return;  // a full-screen background is the clear itself
    const PixelRect snapped{static_cast<float>(px.x), static_cast<float>(px.y), static_cast<float>(px.w), static_cast<float>(px.h)};
    const PixelRect dst = c.squeeze.apply(snapped);

    if (eaten > 0.0f) {
        DissolvePainter::Source source;
        source.owner = &image;
        source.material = image.material();
        source.look = (packLook(color) << 32) ^ (packLook(style.borderColor) << 8) ^
                      (static_cast<std::uint64_t>(style.radius) << 40) ^ (static_cast<std::uint64_t>(style.border) << 52) ^
                      (static_cast<std::uint64_t>(style.shape) << 60) ^ reinterpret_cast<std::uintptr_t>(sprite);
        source.w = px.w;
        source.h = px.h;
        auto make = [&]() -> SurfacePtr {
            if (sprite == nullptr) return rasterShape(style, px.w, px.h, 0, 0, px.w, px.h);
            SurfacePtr s = pictures_.framedPixels(*sprite, px.w, px.h, style);
            if (!s) return nullptr;
            // The tint goes into the pixels, so the glow keeps the material's own colour.
            for (int y = 0; y < s->h; ++y) {
                Uint32* row = pixelRow(s.get(), y);
                for (int x = 0; x < s->w; ++x) {
                    const Uint32 p = row[x];
                    auto ch = [&](int shift, float k) {
                        return static_cast<Uint32>(std::lround(static_cast<float>((p >> shift) & 0xFF) * std::clamp(k, 0.0f, 1.0f)))
                               << shift;
                    };
                    row[x] = ch(24, color.a) | ch(16, color.r) | ch(8, color.g) | ch(0, color.b);
                }
            }
            return s;
        };
        dissolves_.draw(source, make, eaten, *image.material(), dst, alpha);
        return;
    }

    if (sprite == nullptr) {
        shapes_.draw(style, snapped, alpha, c.squeeze);
        return;
    }
    const std::pair<int, int> size{px.w, px.h};
    sizes_[&image] = size;
    const auto last = lastSizes_.find(&image);
    const bool resizing = last != lastSizes_.end() && last->second != size;
    const bool framed = style.shape != Image::Shape::Rect || style.border > 0;
    Color tint = color;
    tint.a *= alpha;
    if (resizing && !framed) {
        // Mid-tween: draw the picture scaled rather than refit it every frame; it is refit once it settles.
        if (SDL_Texture* t = pictures_.texture(*sprite)) copy(renderer_, t, c.squeeze.apply(placed), tint, flip);
        return;
    }
    if (SDL_Texture* t = pictures_.fitted(*sprite, px.w, px.h, style)) copy(renderer_, t, dst, tint, flip);
}

}  // namespace kq::sdl
