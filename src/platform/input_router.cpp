#include "platform/input_router.h"

#include "platform/button.h"
#include "platform/image.h"
#include "platform/label.h"
#include "platform/panel_group.h"
#include "platform/scene.h"

namespace kq {

namespace {

bool takesInput(const Object& o) {
    if (o.get<Button>() != nullptr) return true;
    if (auto* img = o.get<Image>(); img != nullptr && img->catchesInput) return true;
    if (auto* lbl = o.get<Label>(); lbl != nullptr && lbl->catchesInput) return true;
    return false;
}

bool listens(const Object& o) {
    if (o.get<Button>() != nullptr) return true;
    for (auto& c : o.components()) {
        if (c->listensToClicks()) return true;
    }
    return false;
}

void hitFrom(const Object& o, const Placement& parent, Vec2 point, const Object*& best) {
    if (!o.shownSelf() || o.destroyed()) return;
    if (auto* g = o.get<PanelGroup>(); g != nullptr && !g->catchesInput) return;
    const Placement here = o.parent() == nullptr ? parent : place(o.layout, parent);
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
    // Click listeners hear every click; the button acts only while interactable.
    for (auto& c : target->components()) {
        if (c->listensToClicks()) c->onPointerClick();
    }
    if (auto* b = target->get<Button>()) b->click();
}

void InputRouter::handle(const PointerEvent& event) {
    Object* target = clickTarget(hitTest(event.position));
    if (event.kind == PointerEvent::Kind::Down) {
        pressed_ = target;
        return;
    }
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
    for (const Object* at = pressed_; at != nullptr; at = at->parent()) {
        if (at == object) {
            pressed_ = nullptr;
            return;
        }
    }
}

}  // namespace kq
