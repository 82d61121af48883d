#pragma once

#include <string>

#include "platform/math.h"

namespace kq {

class Object;
class Scene;

struct PointerEvent {
    enum class Kind { Down, Up };
    Kind kind = Kind::Down;
    Vec2 position;  // reference coordinates, y up
};

// Finds what a pointer touches and delivers clicks. A click is a press and a release on the same object.
//
// What takes input is for each element to say (an image or label that catches input, a button, ...): the top-most
// shown object under the point with one that does wins (later in tree order is drawn later, so on top). An
// element that does not let input in (a panel group that does not catch it) lets the pointer through its whole
// subtree, to whatever lies beneath.
class InputRouter {
public:
    // A finished press: where the pointer went down and where it was let go, for screens that page by a swipe.
    // `count` rises by one with every release.
    struct Stroke {
        Vec2 from;
        Vec2 to;
        unsigned count = 0;
    };

    explicit InputRouter(Scene& scene) : scene_(scene) {}

    Object* hitTest(Vec2 point) const;
    // The object that hears a click on `hit`: the nearest with a button or a click listener, going up.
    static Object* clickTarget(Object* hit);

    void handle(const PointerEvent& event);
    // Press and release at once; returns the object that took the click, or null.
    Object* click(Vec2 point);
    // The object under a held pointer, for the pressed look; null when nothing is held.
    Object* pressed() const { return pressed_; }
    void forget(const Object* object);
    const Stroke& lastStroke() const { return stroke_; }

private:
    void deliverClick(Object* target);

    Scene& scene_;
    Object* pressed_ = nullptr;
    Vec2 downAt_{};
    Stroke stroke_;
};

}  // namespace kq
