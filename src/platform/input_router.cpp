/*
 * Turns pointer positions into clicks on scene objects. A hit test finds the top-most object that
 * takes input, then the search climbs to the nearest one that listens, so a picture on a button
 * still clicks the button. handle() keeps that target from press to release, while click() does it
 * all at once. The kept pointer owns nothing, so forget() has to run before its object is freed.
 */
#include "platform/input_router.h"

#include "platform/element.h"
#include "platform/scene.h"

namespace kq {

namespace {

template <class F>
bool anyElement(const Object& o, F&& f) {
    for (const auto& c : o.components()) {
        if (const auto* e = dynamic_cast<const Element*>(c.get()); e != nullptr && f(*e)) return true;
    }
    return false;
}

bool takesInput(const Object& o) {
    return anyElement(o, [](const Element& e) { return e.takesInput(); });
}

bool listens(const Object& o) {
    for (auto& c : o.components()) {
        if (c->listensToClicks()) return true;
    }
    return anyElement(o, [](const Element& e) { return e.actsOnClick(); });
}

// Visits a parent before its children and siblings in order, each hit replacing the last, so the
// one drawn latest wins. Children are tried even when the point misses the parent, as they may
// reach outside it.
void hitFrom(const Object& o, const Placement& parent, Vec2 point, const Object*& best) {
    if (!o.shownSelf() || o.destroyed()) return;
    if (anyElement(o, [](const Element& e) { return !e.letsInputIn(); })) return;
    const Placement here = o.parent() == nullptr ? parent : place(o.layout, parent);
    // The root itself is never a hit.
    if (o.parent() != nullptr && takesInput(o) && here.world().contains(point)) best = &o;
    for (auto& c : o.children()) hitFrom(*c, here, point, best);
}

}  // namespace

Object* InputRouter::hitTest(Vec2 point) const {
    const Object* best = nullptr;
    const Object& root = scene_.root();
    hitFrom(root, root.placement(), point, best);
    return const_cast<Object*>(best);
}

Object* InputRouter::clickTarget(Object* hit) {
    for (Object* o = hit; o != nullptr && o->parent() != nullptr; o = o->parent()) {
        if (listens(*o)) return o;
    }
    return nullptr;
}

void InputRouter::deliverClick(Object* target) {
    if (target == nullptr) return;
    // Click listeners hear every click first; then the elements act (a button only while interactable).
    for (auto& c : target->components()) {
        if (c->listensToClicks()) c->onPointerClick();
    }
    for (auto& c : target->components()) {
        if (auto* e = dynamic_cast<Element*>(c.get()); e != nullptr && e->actsOnClick()) e->clicked();
    }
}

void InputRouter::handle(const PointerEvent& event) {
    Object* target = clickTarget(hitTest(event.position));
    if (event.kind == PointerEvent::Kind::Down) {
        pressed_ = target;
        downAt_ = event.position;
        return;
    }
    stroke_ = {downAt_, event.position, stroke_.count + 1};
    // Cleared before delivery, so listeners already see nothing held.
    Object* was = pressed_;
    pressed_ = nullptr;
    if (target != nullptr && target == was) deliverClick(target);
}

Object* InputRouter::click(Vec2 point) {
    Object* target = clickTarget(hitTest(point));
    deliverClick(target);
    return target;
}

void InputRouter::forget(const Object* object) {
    // Climbs from the held object, so forgetting an ancestor lets go of it too.
    for (const Object* at = pressed_; at != nullptr; at = at->parent()) {
        if (at == object) {
            pressed_ = nullptr;
            return;
        }
    }
}

}  // namespace kq
