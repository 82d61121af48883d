/*
 * Keeps the scene tree: an object owns its children and components and points back to its parent
 * and scene. Placement, visibility and paths are worked out on demand by climbing the parents, so
 * nothing here is cached. Additions during a walk and all removals go through the scene, which
 * keeps the child lists steady while they are being walked.
 */
#include "platform/object.h"

#include <algorithm>

#include "platform/scene.h"

namespace kq {

Object::Object(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {}

Object::~Object() {
    // Sequences go first, while every component they might point at still exists.
    for (auto& c : components_) c->stopSequences();
    // Members would otherwise be destroyed in reverse order, components first; clearing by hand
    // lets the children go while this object's components still exist.
    children_.clear();
    components_.clear();
}

Object& Object::addChild(std::string name) {
    auto child = std::make_unique<Object>(*scene_, std::move(name));
    Object& ref = *child;
    if (scene_->walking()) {
        // With the parent set early, path() and placement() already work on the waiting child,
        // though child() cannot find it until it is attached.
        ref.parent_ = this;
        scene_->deferAttach(*this, std::move(child));
    } else {
        attach(std::move(child));
    }
    return ref;
}

void Object::attach(std::unique_ptr<Object> child) {
    child->parent_ = this;
    children_.push_back(std::move(child));
}

std::unique_ptr<Object> Object::detach(Object* child) {
    auto it = std::find_if(children_.begin(), children_.end(), [child](auto& c) { return c.get() == child; });
    if (it == children_.end()) return nullptr;
    // Ownership moves to the caller, so dropping the result destroys the whole subtree.
    auto owned = std::move(*it);
    children_.erase(it);
    return owned;
}

Component& Object::addComponent(std::unique_ptr<Component> component) {
    // The owner is set before the scene hears of the component.
    component->object_ = this;
    Component& ref = *component;
    components_.push_back(std::move(component));
    scene_->componentAdded(ref);
    return ref;
}

Component* Object::get(std::type_index type) const {
    for (auto& c : components_) {
        // Matches the exact dynamic type, whereas the template get() also accepts derived ones.
        const Component& component = *c;
        if (std::type_index(typeid(component)) == type) return c.get();
    }
    return nullptr;
}

bool Object::shownInTree() const {
    for (const Object* o = this; o != nullptr; o = o->parent_) {
        if (!o->shown_ || o->destroyed_) return false;
    }
    return true;
}

Placement Object::placement() const {
    if (parent_ == nullptr) {
        const Vec2 ref = scene_->referenceSize();
        // The root ignores its own layout and fills the reference rectangle at scale 1.
        Placement p;
        p.local = {0, 0, ref.x, ref.y};
        return p;
    }
    return place(layout, parent_->placement());
}

Object* Object::child(std::string_view name) const {
    for (auto& c : children_) {
        // Skipping a destroyed child lets a new one of the same name be found at once.
        if (c->name_ == name && !c->destroyed_) return c.get();
    }
    return nullptr;
}

Object* Object::findPath(std::string_view path) const {
    const Object* at = this;
    while (!path.empty() && at != nullptr) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        at = at->child(part);
        // For "Menu/Play" the first round looks up "Menu" and leaves "Play"; without a slash the
        // rest becomes empty and the loop ends.
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Object*>(at);
}

std::string Object::path() const {
    if (parent_ == nullptr) return {};
    const std::string up = parent_->path();
    return up.empty() ? name_ : up + "/" + name_;
}

void Object::destroy() {
    if (destroyed_ || parent_ == nullptr) return;  // the root stays
    destroyed_ = true;
    scene_->deferDestroy(*this);
}

}  // namespace kq
