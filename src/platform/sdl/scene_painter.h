#pragma once

#include <map>
#include <utility>

#include "platform/scene.h"
#include "platform/sdl/dissolve_painter.h"
#include "platform/sdl/font_library.h"
#include "platform/sdl/letterbox.h"
#include "platform/sdl/picture_library.h"
#include "platform/sdl/shape_painter.h"
#include "platform/sdl/text_painter.h"

namespace kq {
class Button;
class Image;
}  // namespace kq

namespace kq::sdl {

// Draws a scene's object tree into the renderer: tree order, children over parents, hidden subtrees skipped,
// panel-group alpha multiplying everything below it, button looks from the input router. The reference area is
// fitted into the window and letterboxed; the bars take the colour of the full-screen background, when the
// first thing drawn is one.
class ScenePainter {
public:
    ScenePainter(SDL_Renderer* renderer, const Scene& scene, Log& log);

    // One frame, into a drawable of the given pixel size.
    void draw(Scene& scene, int pixelWidth, int pixelHeight);

    const Letterbox& letterbox() const { return letterbox_; }
    PictureLibrary& pictures() { return pictures_; }
    TextPainter& text() { return text_; }
    DissolvePainter& dissolves() { return dissolves_; }
    ShapePainter& shapes() { return shapes_; }

    // Bar colour when the scene has no full-screen background of its own.
    Color barColor{0.0f, 0.0f, 0.0f, 1.0f};

private:
    struct Context {
        Placement placement;
        float alpha = 1.0f;
        PixelSqueeze squeeze;
    };
    void visit(const Object& o, const Context& parent, const Object* pressed);
    void drawImage(const Image& image, const Button* button, bool held, const Context& c);
    // Clears once, before the first thing is drawn; returns true when `rect` in `color` was that clear.
    bool clearFor(const PixelRect* rect, const Color* color);

    SDL_Renderer* renderer_;
    FontLibrary fonts_;
    PictureLibrary pictures_;
    TextPainter text_;
    ShapePainter shapes_;
    DissolvePainter dissolves_;
    Letterbox letterbox_;
    bool cleared_ = false;
    // Pixel sizes images were drawn at, this frame and the last: a size that keeps changing is drawn scaled
    // instead of refitted every frame.
    std::map<const Image*, std::pair<int, int>> sizes_;
    std::map<const Image*, std::pair<int, int>> lastSizes_;
};

}  // namespace kq::sdl
