#pragma once

#include "platform/component.h"
#include "platform/math.h"
#include "platform/rect_layout.h"

namespace kq {

class Image;
class Label;

// How an object is to be drawn, handed down the tree: where it is, how faded the groups above leave it, and the
// look a held or disabled button gives it.
struct DrawState {
    Placement placement;
    float alpha = 1.0f;            // of the groups above and on the object
    Color tint{1, 1, 1, 1};        // multiplies the colour of pictures and shapes on this object only
    float squeeze = 1.0f;          // below 1 while a button is held: this object and all below it shrink ...
    Rect squeezeAround;            // ... towards the middle of this rectangle (world units)
};

// Where elements draw: the backend's painter. What is drawn is described by an Image or a Label, which need not
// sit on an object of the scene (an element may keep a few of its own as its drawing parts, so long as they stay
// where they are in memory: a backend keeps what it made of them by their address).
class Canvas {
public:
    virtual ~Canvas() = default;
    // A picture or shape over `at.placement`'s rectangle.
    virtual void image(const Image& look, const DrawState& at) = 0;
    // A text in `at.placement`'s rectangle.
    virtual void text(const Label& look, const DrawState& at) = 0;
};

// A UI element: a component that takes part in drawing and pointer input through hooks of its own, so a new kind
// of element is one class and its registration, and neither the painter nor the input router knows the kinds.
class Element : public Component {
public:
    // Before anything on the object is drawn: may change the state it and all below it are drawn with.
    // `held`: the pointer is down on this object.
    virtual void adjust(DrawState& state, bool held) const {
        (void)state;
        (void)held;
    }
    // Draws the element, in the object's rectangle.
    virtual void draw(Canvas& canvas, const DrawState& state) const {
        (void)canvas;
        (void)state;
    }
    // A pointer over the object stops here (the top-most object that takes input wins).
    virtual bool takesInput() const { return false; }
    // False lets the pointer through the object and everything below it, to whatever lies beneath.
    virtual bool letsInputIn() const { return true; }
    // Acts on a click on its object, after the object's click listeners have heard it.
    virtual bool actsOnClick() const { return false; }
    virtual void clicked() {}
};

}  // namespace kq
