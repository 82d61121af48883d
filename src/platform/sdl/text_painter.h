#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "platform/label.h"
#include "platform/sdl/font_library.h"
#include "platform/sdl/letterbox.h"
#include "platform/sdl/sdl_handles.h"
#include "platform/sdl/texture_cache.h"

namespace kq::sdl {

// Draws labels. Text is laid out and rasterised at the pixel size it appears at, white, and kept per label until
// its text, font, size or box changes; colour and fades only tint the kept texture, so an unchanged label costs
// one copy. What is kept goes by the painters' one rule (texture_cache): off screen, only small text stays a while.
class TextPainter {
public:
    TextPainter(SDL_Renderer* renderer, FontLibrary& fonts) : renderer_(renderer), fonts_(fonts) {}

    // `box` is the label's rectangle in pixels; `pixelsPerUnit` turns its font size into pixels; `alpha` is the
    // fade of the groups above it; `squeeze` shrinks the drawing while a button is held, without re-rendering.
    void draw(const Label& label, const PixelRect& box, float pixelsPerUnit, float alpha, const PixelSqueeze& squeeze);
    // Where draw() would put pixels, outline included (laying the text out if it has changed).
    PixelRect bounds(const Label& label, const PixelRect& box, float pixelsPerUnit, const PixelSqueeze& squeeze);
    void endFrame();
    // Whether some rendering of the label is kept (one of an older text or size counts).
    bool has(const Label& label) const { return cache_.peek(&label) != nullptr; }

    // What a label was last laid out as, for tests and tools.
    struct Layout {
        int pixelSize = 0;
        int width = 0;  // of the text block, in pixels
        int height = 0;
        int lines = 0;
    };
    Layout lastLayout(const Label& label) const;
    // How many times any text has been rasterised.
    std::uint64_t renders() const { return renders_; }

private:
    struct Key {
        unsigned revision = 0;
        const Font* font = nullptr;
        std::string text;
        int pixelSize = 0;
        int minPixelSize = 0;
        int boxW = 0;
        int boxH = 0;
        int outline = 0;
        float lineSpacing = 1.0f;
        bool wrap = true;
    };
    struct Rendered {
        Key key;
        TexturePtr fill;
        TexturePtr outline;
        Layout layout;
        std::size_t bytes = 0;  // of both textures
    };
    struct Placed {
        PixelRect fill;
        PixelRect outline;
    };
    void render(const Label& label, Rendered& into);
    Rendered* prepare(const Label& label, const PixelRect& box, float pixelsPerUnit);
    static Placed place(const Label& label, const Rendered& r, const PixelRect& box, const PixelSqueeze& squeeze);

    SDL_Renderer* renderer_;
    FontLibrary& fonts_;
    TextureCache<const Label*, Rendered> cache_;
    std::uint64_t renders_ = 0;
};

}  // namespace kq::sdl
