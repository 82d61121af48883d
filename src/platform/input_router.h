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
// What takes input: a shown object with an image or label that catches input, or with a button. The top-most one
// under the point wins (later in tree order is drawn later, so on top). A panel group that does not catch input
// lets the pointer through its whole subtree, to whatever lies beneath.
class InputRouter {
public:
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

private:
    void deliverClick(Object* target);

    Scene& scene_;
    Object* pressed_ = nullptr;
};

}  // namespace kq
