#include "platform/sdl/text_painter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/sdl/clipped_copy.h"
#include "platform/sdl/text_layout.h"

namespace kq::sdl {

namespace {

int textWidth(TTF_Font* font, std::string_view text) {
    if (text.empty()) return 0;
    int w = 0;
    int h = 0;
    const std::string s(text);
    if (TTF_SizeUTF8(font, s.c_str(), &w, &h) != 0) return 0;
    return w;
}

struct Block {
    std::vector<std::string> lines;
    std::vector<int> widths;
    int width = 0;
    int height = 0;
    int lineStep = 0;
};

// No block of text is rasterised bigger than this on a side (64 MiB, and as much again for its outline): of a
// longer or wider text, what lies past it is not laid out or drawn. A screen shows less than that of one label.
constexpr int kMostTextSide = 4096;

// Nor is more of one line than this measured: the font engine lays out the whole of what it is given, so a line of
// megabytes would cost seconds, and 16 KiB of letters run far past kMostTextSide at any size a label is drawn.
constexpr std::size_t kMostMeasuredBytes = 16u << 10;
constexpr int kTooWide = 1 << 30;
constexpr std::size_t kMostMeasuredInAll = 256u << 10;

// The start of `text` of at most `bytes` bytes, cut between letters.
std::string_view upTo(std::string_view text, std::size_t bytes) {
    if (text.size() <= bytes) return text;
    std::size_t at = bytes;
    while (at > 0 && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) --at;
    return text.substr(0, at);
}

Block layOut(TTF_Font* font, const std::string& text, bool wrap, int maxWidth, float lineSpacing) {
    Block b;
    b.lineStep = std::max(1, static_cast<int>(std::lround(static_cast<float>(TTF_FontLineSkip(font)) * lineSpacing)));
    const auto mostLines = static_cast<std::size_t>(kMostTextSide / b.lineStep + 1);
    // Every piece the layout measures costs its length, and breaking a long text tries a great many: past a
    // budget of them it stops where it is, so no text, however long or however small it shrinks, stalls a frame.
    std::size_t measured = 0;
    auto measure = [font, &measured](std::string_view s) {
        measured += s.size();
        if (measured > kMostMeasuredInAll) return -1;
        return s.size() > kMostMeasuredBytes ? kTooWide : textWidth(font, s);
    };
    b.lines = breakLines(text, wrap, std::min(maxWidth, kMostTextSide), measure, mostLines);
    for (auto& line : b.lines) {
        if (line.size() > kMostMeasuredBytes) line.resize(upTo(line, kMostMeasuredBytes).size());
        int w = textWidth(font, line);
        if (w > kMostTextSide) {
            // Cut where it leaves the block, at a letter.
            int extent = 0;
            int letters = 0;
            if (TTF_MeasureUTF8(font, line.c_str(), kMostTextSide, &extent, &letters) == 0) {
                std::size_t at = 0;
                for (int n = 0; n < letters && at < line.size(); ++n) {
                    do {
                        ++at;
                    } while (at < line.size() && (static_cast<unsigned char>(line[at]) & 0xC0) == 0x80);
                }
                line.resize(at);
                w = std::min(extent, kMostTextSide);
            }
        }
        b.widths.push_back(w);
        b.width = std::max(b.width, w);
    }
    const int n = static_cast<int>(b.lines.size());
    b.height = n == 0 ? 0 : std::min(kMostTextSide, TTF_FontHeight(font) + (n - 1) * b.lineStep);
    b.width = std::min(b.width, kMostTextSide);
    return b;
}

int alignOffset(Label::Align a, int space, int size) {
    switch (a) {
        case Label::Align::Start: return 0;
        case Label::Align::Center: return (space - size) / 2;
        case Label::Align::End: return space - size;
    }
    return 0;
}

// Lines rasterised white and stacked into one block, keeping the strongest coverage where lines touch.
SurfacePtr rasterise(TTF_Font* font, const Block& b, Label::Align alignX) {
    SurfacePtr out = makeSurface(std::max(b.width, 1), std::max(b.height, 1));
    if (!out) return nullptr;
    SDL_FillRect(out.get(), nullptr, 0x00FFFFFFu);
    const SDL_Color white{255, 255, 255, 255};
    for (std::size_t i = 0; i < b.lines.size(); ++i) {
        if (b.lines[i].empty()) continue;
        SurfacePtr line(TTF_RenderUTF8_Blended(font, b.lines[i].c_str(), white));
        if (!line) continue;
        SurfacePtr argb(SDL_ConvertSurfaceFormat(line.get(), SDL_PIXELFORMAT_ARGB8888, 0));
        if (!argb) continue;
        const int x0 = alignOffset(alignX, b.width, b.widths[i]);
        const int y0 = static_cast<int>(i) * b.lineStep;
        for (int y = 0; y < argb->h; ++y) {
            const int ty = y0 + y;
            if (ty < 0 || ty >= out->h) continue;
            const Uint32* src = pixelRow(argb.get(), y);
            Uint32* dst = pixelRow(out.get(), ty);
            for (int x = 0; x < argb->w; ++x) {
                const int tx = x0 + x;
                if (tx < 0 || tx >= out->w) continue;
                const Uint32 a = std::max(src[x] >> 24, dst[tx] >> 24);
                dst[tx] = (a << 24) | 0x00FFFFFFu;
            }
        }
    }
    return out;
}

// The outline of rasterised text: its coverage grown by `r` pixels all round, on a block `r` bigger on each side.
// Each pixel takes the strongest coverage within a disc of radius r, the disc's rim softened so the outline's edge
// stays smooth. A stroke with round joins is exactly the glyphs grown by a disc, so this is the outline the font
// engine would stroke glyph by glyph, made at a fraction of the cost (which a screen of outlined captions felt).
SurfacePtr spread(SDL_Surface* fill, int r) {
    const int w = fill->w;
    const int h = fill->h;
    const int outW = w + 2 * r;
    const int outH = h + 2 * r;
    // The coverage on a margin of 2r, so every tap of every outline pixel reads inside the plane.
    const int planeW = w + 4 * r;
    std::vector<std::uint8_t> plane(static_cast<std::size_t>(planeW) * static_cast<std::size_t>(h + 4 * r), 0);
    for (int y = 0; y < h; ++y) {
        const Uint32* row = pixelRow(fill, y);
        std::uint8_t* to = &plane[static_cast<std::size_t>(y + 2 * r) * static_cast<std::size_t>(planeW) + static_cast<std::size_t>(2 * r)];
        for (int x = 0; x < w; ++x) to[x] = static_cast<std::uint8_t>(row[x] >> 24);
    }
    std::vector<std::uint8_t> grown(static_cast<std::size_t>(outW) * static_cast<std::size_t>(outH), 0);
    for (int dy = -r; dy <= r; ++dy) {
        for (int dx = -r; dx <= r; ++dx) {
            const float reach = static_cast<float>(r) + 1.0f - std::sqrt(static_cast<float>(dx * dx + dy * dy));
            const unsigned weight = static_cast<unsigned>(std::lround(std::clamp(reach, 0.0f, 1.0f) * 256.0f));
            if (weight == 0) continue;
            for (int y = 0; y < outH; ++y) {
                const std::uint8_t* from = &plane[static_cast<std::size_t>(y + r + dy) * static_cast<std::size_t>(planeW) +
                                                  static_cast<std::size_t>(r + dx)];
                std::uint8_t* to = &grown[static_cast<std::size_t>(y) * static_cast<std::size_t>(outW)];
                for (int x = 0; x < outW; ++x) {
                    const auto a = static_cast<std::uint8_t>((from[x] * weight + 255u) >> 8);
                    to[x] = std::max(to[x], a);
                }
            }
        }
    }
    SurfacePtr out = makeSurface(outW, outH);
    if (!out) return nullptr;
    for (int y = 0; y < outH; ++y) {
        Uint32* row = pixelRow(out.get(), y);
        const std::uint8_t* from = &grown[static_cast<std::size_t>(y) * static_cast<std::size_t>(outW)];
        for (int x = 0; x < outW; ++x) row[x] = (static_cast<Uint32>(from[x]) << 24) | 0x00FFFFFFu;
    }
    return out;
}

// The outline of `fill` grown by r pixels, within a budget of work: spreading costs (2r + 1)² taps for every pixel
// of the outline, so past kMostOutlineTaps (a wide outline round a big block of text) the coverage is shrunk by a
// whole factor first and the outline grown from that, to be drawn stretched over the same place. Wide outlines are
// smooth shapes: the stretch does not show.
SurfacePtr outlineOf(SDL_Surface* fill, int r) {
    constexpr double kMostOutlineTaps = 4e8;
    auto taps = [&](int k) {
        const double rk = std::max(1, r / k);
        return (2 * rk + 1) * (2 * rk + 1) * (fill->w / k + 2 * rk) * (fill->h / k + 2 * rk);
    };
    // About the fourth root of how far over it is, then whole steps up; never past r, where one tap is left.
    int k = std::max(1, static_cast<int>(std::pow(taps(1) / kMostOutlineTaps, 0.25)));
    while (taps(k) > kMostOutlineTaps && k < r) ++k;
    if (k == 1) return spread(fill, r);
    SurfacePtr small = makeSurface(std::max(1, (fill->w + k - 1) / k), std::max(1, (fill->h + k - 1) / k));
    if (!small) return nullptr;
    for (int y = 0; y < small->h; ++y) {
        Uint32* to = pixelRow(small.get(), y);
        for (int x = 0; x < small->w; ++x) {
            unsigned most = 0;  // the strongest coverage under the small pixel, so thin strokes keep their outline
            for (int sy = y * k; sy < std::min(fill->h, (y + 1) * k); ++sy) {
                const Uint32* from = pixelRow(fill, sy);
                for (int sx = x * k; sx < std::min(fill->w, (x + 1) * k); ++sx) most = std::max(most, from[sx] >> 24);
            }
            to[x] = (most << 24) | 0x00FFFFFFu;
        }
    }
    return spread(small.get(), std::max(1, r / k));
}

Uint8 byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

void TextPainter::render(const Label& label, Rendered& into) {
    ++renders_;
    into.fill.reset();
    into.outline.reset();
    into.layout = {};
    const Key& k = into.key;
    const std::string path = label.font() != nullptr ? label.font()->path : FontLibrary::kDefaultFont;
    // The largest size that fits, when the label may shrink; otherwise its own size, running over if it must.
    int px = k.pixelSize;
    TTF_Font* font = fonts_.font(path, px);
    if (font == nullptr) return;
    Block block = layOut(font, k.text, k.wrap, k.boxW, k.lineSpacing);
    auto fits = [&](const Block& b) { return b.width <= k.boxW && b.height <= k.boxH; };
    if (k.minPixelSize > 0 && k.minPixelSize < px && !fits(block)) {
        // The largest size that fits, down to the minimum (kept even when it still runs over). Each size tried
        // costs measuring every word at it, most of what a new label costs, so the search starts from a guess: a
        // block shrinks about in step with its size, on one line by its width and wrapped by its area, and the
        // guess from the layout at full size lands a size or two off. From there a few steps up or down, then
        // halving whatever is left.
        auto fitsAt = [&](int size, Block& out) {
            TTF_Font* f = fonts_.font(path, size);
            if (f == nullptr) return false;
            out = layOut(f, k.text, k.wrap, k.boxW, k.lineSpacing);
            return fits(out);
        };
        // What is known: `best` fits (0: none yet), every size above `hi` runs over; [lo, hi] is left to try.
        int best = 0;
        int lo = k.minPixelSize;
        int hi = px - 1;
        Block tried;
        auto tryAt = [&](int size) {
            if (fitsAt(size, tried)) {
                best = size;
                block = std::move(tried);
                lo = size + 1;
                return true;
            }
            hi = size - 1;
            return false;
        };
        const double wide = static_cast<double>(k.boxW) / std::max(block.width, 1);
        const double tall = static_cast<double>(k.boxH) / std::max(block.height, 1);
        const double shrink = k.wrap ? std::sqrt(std::min(wide, 1.0) * tall) : std::min(wide, tall);
        const bool guessFits = tryAt(std::clamp(static_cast<int>(static_cast<double>(px) * shrink), lo, hi));
        for (int step = 0; step < 3 && lo <= hi; ++step) {
            if (guessFits ? !tryAt(lo) : tryAt(hi)) break;
        }
        while (lo <= hi) tryAt(lo + (hi - lo) / 2);
        if (best == 0) {
            best = k.minPixelSize;
            fitsAt(best, block);
        }
        px = best;
        font = fonts_.font(path, px);  // the face is left at the last size tried
        if (font == nullptr) return;
    }
    into.layout = {px, block.width, block.height, static_cast<int>(block.lines.size())};
    if (block.width <= 0 || block.height <= 0) return;
    if (SurfacePtr s = rasterise(font, block, label.alignX)) {
        into.fill.reset(SDL_CreateTextureFromSurface(renderer_, s.get()));
        if (k.outline > 0) {
            if (SurfacePtr o = outlineOf(s.get(), k.outline)) into.outline.reset(SDL_CreateTextureFromSurface(renderer_, o.get()));
        }
    }
    into.bytes = 0;
    for (SDL_Texture* t : {into.fill.get(), into.outline.get()}) {
        if (t == nullptr) continue;
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        int w = 0;
        int h = 0;
        SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
        into.bytes += static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4u;
    }
}

TextPainter::Rendered* TextPainter::prepare(const Label& label, const PixelRect& box, float pixelsPerUnit) {
    if (label.text().empty()) return nullptr;
    const bool outlined = label.outlineColor.a > 0.0f && label.outlineWidth > 0.0f;
    Key key;
    key.revision = label.revision();
    key.font = label.font();
    key.pixelSize = static_cast<int>(std::lround(label.fontSize * pixelsPerUnit));
    if (key.pixelSize < 1) return nullptr;
    key.minPixelSize = label.minFontSize > 0.0f ? std::max(1, static_cast<int>(std::lround(label.minFontSize * pixelsPerUnit))) : 0;
    key.boxW = static_cast<int>(std::lround(box.w));
    key.boxH = static_cast<int>(std::lround(box.h));
    // No wider than a block of text may be: scaled far up, an outline could otherwise ask for any width at all.
    key.outline = outlined ? std::clamp(static_cast<int>(std::lround(label.outlineWidth * pixelsPerUnit)), 1, kMostTextSide) : 0;
    key.lineSpacing = label.lineSpacing;
    key.wrap = label.wrap;

    Rendered* kept = cache_.find(&label);
    Rendered& r = kept != nullptr ? *kept : cache_.put(&label, Rendered{}, 0);
    // The cheap fields first; the text is compared too, since another label may since live at the same address.
    const Key& was = r.key;
    const bool same = was.revision == key.revision && was.font == key.font && was.pixelSize == key.pixelSize &&
                      was.minPixelSize == key.minPixelSize && was.boxW == key.boxW && was.boxH == key.boxH &&
                      was.outline == key.outline && was.lineSpacing == key.lineSpacing && was.wrap == key.wrap &&
                      was.text == label.text();
    if (!same) {
        key.text = label.text();
        r.key = std::move(key);
        render(label, r);
        cache_.setBytes(&label, r.bytes);
    }
    return r.fill ? &r : nullptr;
}

TextPainter::Placed TextPainter::place(const Label& label, const Rendered& r, const PixelRect& box, const PixelSqueeze& squeeze) {
    const int w = r.layout.width;
    const int h = r.layout.height;
    const float x = std::round(box.x + static_cast<float>(alignOffset(label.alignX, r.key.boxW, w)));
    // Start is the top: text is read downwards even though the layout grows upwards.
    const float y = std::round(box.y + static_cast<float>(alignOffset(label.alignY, r.key.boxH, h)));
    const float o = static_cast<float>(r.key.outline);
    return {squeeze.apply({x, y, static_cast<float>(w), static_cast<float>(h)}),
            squeeze.apply({x - o, y - o, static_cast<float>(w) + 2 * o, static_cast<float>(h) + 2 * o})};
}

PixelRect TextPainter::bounds(const Label& label, const PixelRect& box, float pixelsPerUnit, const PixelSqueeze& squeeze) {
    const Rendered* r = prepare(label, box, pixelsPerUnit);
    if (r == nullptr) return {};
    return place(label, *r, box, squeeze).outline;
}

void TextPainter::draw(const Label& label, const PixelRect& box, float pixelsPerUnit, float alpha,
                       const PixelSqueeze& squeeze) {
    const float a = label.color.a * alpha;
    const bool outlined = label.outlineColor.a > 0.0f && label.outlineWidth > 0.0f;
    if (a <= 0.0f && !(outlined && label.outlineColor.a * alpha > 0.0f)) return;
    Rendered* r = prepare(label, box, pixelsPerUnit);
    if (r == nullptr) return;
    const Placed at = place(label, *r, box, squeeze);
    if (r->outline && outlined) {
        const Color& c = label.outlineColor;
        SDL_SetTextureColorMod(r->outline.get(), byte(c.r), byte(c.g), byte(c.b));
        SDL_SetTextureAlphaMod(r->outline.get(), byte(c.a * alpha));
        const SDL_FRect dst{at.outline.x, at.outline.y, at.outline.w, at.outline.h};
        copyClipped(renderer_, r->outline.get(), dst);
    }
    if (a <= 0.0f) return;
    SDL_SetTextureColorMod(r->fill.get(), byte(label.color.r), byte(label.color.g), byte(label.color.b));
    SDL_SetTextureAlphaMod(r->fill.get(), byte(a));
    const SDL_FRect dst{at.fill.x, at.fill.y, at.fill.w, at.fill.h};
    copyClipped(renderer_, r->fill.get(), dst);
}

TextPainter::Layout TextPainter::lastLayout(const Label& label) const {
    const Rendered* r = cache_.peek(&label);
    return r == nullptr ? Layout{} : r->layout;
}

void TextPainter::endFrame() {
    cache_.endFrame();
    fonts_.endFrame();
}

}  // namespace kq::sdl
