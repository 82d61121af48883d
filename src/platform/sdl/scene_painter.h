#pragma once

#include <map>
#include <utility>
#include <vector>

#include "platform/element.h"
#include "platform/scene.h"
#include "platform/sdl/dissolve_painter.h"
#include "platform/sdl/font_library.h"
#include "platform/sdl/letterbox.h"
#include "platform/sdl/picture_library.h"
#include "platform/sdl/shape_painter.h"
#include "platform/sdl/text_painter.h"

namespace kq::sdl {

// Draws a scene's object tree into the renderer: tree order, children over parents, hidden subtrees skipped.
// Each element draws itself through the Canvas hooks, after the elements of its object have adjusted the state
// it is drawn with (a panel group's fade, a held button's look). The reference area is fitted into the window
// and letterboxed; the bars take the colour of the last plain full-screen background.
class ScenePainter final : private Canvas {
public:
    ScenePainter(SDL_Renderer* renderer, const Scene& scene, Log& log);

    // One frame, into a drawable of the given pixel size: only what changed since the last frame is drawn, on
    // every renderer. False when nothing on screen changed: then nothing was drawn and there is nothing to present
    // (the window still shows the last frame).
    bool draw(Scene& scene, int pixelWidth, int pixelHeight);

    const Letterbox& letterbox() const { return letterbox_; }
    PictureLibrary& pictures() { return pictures_; }
    TextPainter& text() { return text_; }
    DissolvePainter& dissolves() { return dissolves_; }
    ShapePainter& shapes() { return shapes_; }

    // Bar colour until the scene shows a plain full-screen background of its own.
    Color barColor{0.0f, 0.0f, 0.0f, 1.0f};
    // The next frame draws everything again, not just what changed (and waits for every picture it shows).
    void redrawAll() { redrawAll_ = true; }
    // At most this many seconds a frame go to making what was not drawn before (pictures, labels, a dissolve's
    // pixels); what is left over shows a frame or two later, so a screen full of new things does not stall one
    // frame. 0 (the default): everything at once.
    void setMakeBudget(double seconds) { makeBudget_ = seconds; }
    // How many things the last frame drew, and how many it skipped as hidden behind a full-screen one.
    std::size_t drawnLastFrame() const { return drawn_; }
    std::size_t hiddenLastFrame() const { return hidden_; }

private:
    // One thing to draw, worked out before anything is drawn, so that whatever a later opaque full-screen
    // picture or panel hides is never drawn at all.
    struct Item {
        const Image* image = nullptr;
        const Label* label = nullptr;
        Color color;          // tinted by its button's state
        float alpha = 1.0f;   // of the groups above
        float eaten = 0.0f;   // how far a dissolve has gone
        bool flipX = false;
        bool flipY = false;
        ShapeStyle style;
        ShapePainter::Made made;  // what its pixels are made at, from its style and box, worked out once a frame
        PixelRect placed;     // where it goes before snapping to pixels
        PixelRect box;        // whole pixels (a label's box, unsnapped)
        PixelSqueeze squeeze;
        float pixelsPerUnit = 1.0f;
        bool plain = false;   // a plain opaque rectangle
        bool waits = false;   // its picture is left for a later frame
        bool opaque = false;  // nothing behind it shows through
        // Everything else its pixels depend on, by value, so this frame's items can be compared with the last
        // frame's even when those objects are gone.
        const void* sprite = nullptr;
        const void* material = nullptr;
        bool resizing = false;
        unsigned revision = 0;
        std::size_t textHash = 0;
        const void* font = nullptr;
        float fontSize = 0, minFontSize = 0, lineSpacing = 0, outlineWidth = 0;
        int alignX = 0, alignY = 0;
        bool wrap = false;
        Color labelColor, outlineColor;
        PixelRect bounds;     // every pixel it may touch
    };
    void collect(const Object& o, const DrawState& parent, const Object* pressed);
    void image(const Image& look, const DrawState& at) override;
    void text(const Label& look, const DrawState& at) override;
    PixelSqueeze squeezeOf(const DrawState& at) const;
    void drawImage(const Item& item);
    bool covers(const Item& item) const;
    void fillBars(const Color& color);
    void addRegion(SDL_Rect r);
    // Whether this frame's time for new things is gone, or will be `ahead` seconds from now.
    bool overBudget(double ahead = 0.0) const;
    static bool sameLook(const Item& a, const Item& b);

    SDL_Renderer* renderer_;
    FontLibrary fonts_;
    PictureLibrary pictures_;
    TextPainter text_;
    ShapePainter shapes_;
    DissolvePainter dissolves_;
    Letterbox letterbox_;
    std::vector<Item> items_;
    std::size_t drawn_ = 0;
    std::size_t hidden_ = 0;
    // The software renderer keeps last frame's pixels; any other draws into a canvas texture that keeps them.
    bool keepsPixels_ = false;
    bool useCanvas_ = false;
    TexturePtr canvas_;
    int canvasW_ = 0;
    int canvasH_ = 0;
    bool redrawAll_ = true;
    double makeBudget_ = 0.0;
    int mostMade_ = ShapePainter::kMostMadeSide;  // pixels on a side of anything made for an image
    Uint64 frameStart_ = 0;
    bool madeNew_ = false;  // this frame made a picture or a label not made before
    double secondsPerPixel_ = 0.0;  // what making a new picture has cost lately, per pixel of its file
    std::vector<Item> previous_;
    std::vector<SDL_Rect> regions_;  // this frame's places to draw again
    std::vector<std::pair<const void*, std::size_t>> lookup_;  // last frame's items by what they draw
    std::vector<bool> matched_;
    std::size_t previousFirst_ = 0;
    Color previousBars_;
    int previousW_ = 0;
    int previousH_ = 0;
    // Pixel sizes images were drawn at, this frame and the last: a size that keeps changing is drawn scaled
    // instead of refitted every frame.
    std::map<const Image*, std::pair<int, int>> sizes_;
    std::map<const Image*, std::pair<int, int>> lastSizes_;
};

}  // namespace kq::sdl
