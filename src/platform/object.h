#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/component.h"
#include "platform/rect_layout.h"

namespace kq {

class Scene;

// A screen object: a node of the scene tree with a layout rectangle, a shown flag and components.
class Object {
public:
    Object(Scene& scene, std::string name);
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    ~Object();

    const std::string& name() const { return name_; }
    Scene& scene() const { return *scene_; }
    Object* parent() const { return parent_; }
    const std::vector<std::unique_ptr<Object>>& children() const { return children_; }

    // A new child, last in draw order. While the scene walks its tree the child joins at the end of the walk.
    Object& addChild(std::string name);

    template <class T, class... Args>
    T& add(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        addComponent(std::move(c));
        return ref;
    }
    Component& addComponent(std::unique_ptr<Component> component);
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // First component of the given type, or null.
    template <class T>
    T* get() const {
        for (auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        }
        return nullptr;
    }
    Component* get(std::type_index type) const;

    bool shownSelf() const { return shown_; }
    void setShown(bool shown) { shown_ = shown; }
    void show() { shown_ = true; }
    void hide() { shown_ = false; }
    // Shown itself and every ancestor shown.
    bool shownInTree() const;

    RectLayout layout;
    // Where this object lies in reference coordinates (walks up to the root).
    Placement placement() const;

    Object* child(std::string_view name) const;
    // A path of child names below this object: "Menu/Play". An empty path is this object.
    Object* findPath(std::string_view path) const;
    // The path from the root's children down to this object, e.g. "Canvas/Menu/Play".
    std::string path() const;

    // Removes this object and everything below it at the end of the current walk (at once outside a walk).
    // Destroying twice does nothing.
    void destroy();
    bool destroyed() const { return destroyed_; }

private:
    friend class Scene;
    void attach(std::unique_ptr<Object> child);
    std::unique_ptr<Object> detach(Object* child);

    Scene* scene_;
    std::string name_;
    Object* parent_ = nullptr;
    std::vector<std::unique_ptr<Object>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    bool shown_ = true;
    bool destroyed_ = false;
};

}  // namespace kq
