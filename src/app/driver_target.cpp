/*
 * Turns the text of a driver command into a component field or a scene object, or into an error
 * that says why not. A text is first tested for a registered component type before its first dot;
 * if it has one, the field is looked up and the object it refers to is taken, otherwise the scene
 * is searched by path or name. Failures travel in the result's error string, which callers check
 * before using the pointers.
 */
#include "app/driver_target.h"

#include <charconv>
#include <typeinfo>

#include "app/json_text.h"
#include "platform/object.h"

namespace kavren::app {

namespace {

std::string quoted(std::string_view s) { return jsonString(s); }

// Searches depth first, an object's own components before its children, which is what gives tree
// order. A destroyed object ends the search of its whole branch.
kq::Component* firstIn(const kq::Object& o, const kq::TypeInfo& type) {
    if (o.destroyed()) return nullptr;
    for (auto& c : o.components()) {
        const kq::Component& component = *c;
        // The match is on the exact runtime type: a component of a class derived from the wanted
        // one is passed over.
        if (std::type_index(typeid(component)) == type.type) return c.get();
    }
    for (auto& child : o.children()) {
        if (auto* c = firstIn(*child, type)) return c;
    }
    return nullptr;
}

// The registered component type a text starts with ("KavrenGame" of "KavrenGame.butts[2]"), or null.
const kq::TypeInfo* leadingType(const kq::Registry& registry, std::string_view text) {
    const auto dot = text.find('.');
    if (dot == std::string_view::npos) return nullptr;
    const std::string_view head = text.substr(0, dot);
    // A slash before the first dot marks an object path, so "Canvas/Item.2" is not read as a
    // field.
    if (head.find('/') != std::string_view::npos) return nullptr;
    const kq::TypeInfo* type = registry.find(head);
    return type != nullptr && type->isComponent ? type : nullptr;
}

}  // namespace

kq::Component* firstComponent(const kq::Scene& scene, const kq::TypeInfo& type) { return firstIn(scene.root(), type); }

FieldLookup findField(const kq::Scene& scene, const kq::Registry& registry, std::string_view text) {
    FieldLookup r;
    const auto dot = text.find('.');
    const kq::TypeInfo* type = leadingType(registry, text);
    if (type == nullptr) {
        r.error = dot == std::string_view::npos ? "expected Component.field, not " + quoted(text)
                                                : "no component type " + quoted(text.substr(0, dot));
        return r;
    }
    std::string_view name = text.substr(dot + 1);
    if (const auto open = name.find('['); open != std::string_view::npos) {
        // For "butts[2]" the size is 8 and open is 5, so the count is 1 and digits is "2". For
        // "butts[" the count wraps round to a huge value, which substr cuts to what is left:
        // nothing.
        const std::string_view digits = name.substr(open + 1, name.size() - open - 2);
        std::size_t index = 0;
        const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
        // from_chars stops at the first character that is no digit, so comparing end rejects "2x";
        // "-1" fails because the index is unsigned.
        if (name.back() != ']' || digits.empty() || ec != std::errc() || end != digits.data() + digits.size()) {
            r.error = "bad index in " + quoted(text) + "; expected a whole number in [ ]";
            return r;
        }
        r.index = index;
        name = name.substr(0, open);
    }
    r.field = type->field(name);
    if (r.field == nullptr) {
        r.error = type->name + " has no field " + quoted(name);
        return r;
    }
    r.component = firstComponent(scene, *type);
    if (r.component == nullptr) r.error = "no " + type->name + " in the scene";
    return r;
}

// Needs a lookup that succeeded, since its field is used without a null check.
TargetLookup fieldObject(const FieldLookup& lookup, std::string_view text) {
    TargetLookup r;
    const kq::FieldView view = lookup.field->view(lookup.component);
    const std::string name = std::string(text.substr(0, text.find('[')));
    if (!view.isReference) {
        r.error = name + " is not a reference to an object";
        return r;
    }
    std::size_t at = 0;
    if (lookup.index) {
        at = *lookup.index;
        if (at >= view.objects.size()) {
            r.error = quoted(text) + " is past the end of " + name + " (" + std::to_string(view.objects.size()) +
                      " entries)";
            return r;
        }
    } else if (view.objects.size() != 1) {
        // Without an index exactly one entry is accepted, so an empty list ends here too, naming 0
        // objects.
        r.error = name + " names " + std::to_string(view.objects.size()) + " objects; pick one with [i]";
        return r;
    }
    r.object = view.objects[at];
    if (r.object == nullptr) r.error = std::string(text) + " is empty";
    return r;
}

TargetLookup findTarget(const kq::Scene& scene, const kq::Registry& registry, std::string_view text) {
    if (leadingType(registry, text) != nullptr) {
        const FieldLookup field = findField(scene, registry, text);
        if (!field.error.empty()) return {nullptr, field.error};
        return fieldObject(field, text);
    }
    TargetLookup r;
    r.object = scene.find(text);
    if (r.object != nullptr && !r.object->destroyed()) return r;
    // Drops a destroyed object the search may have returned, so a failed result carries a null
    // object along with its error.
    r.object = nullptr;
    if (text.find('/') == std::string_view::npos && scene.findAllNamed(text).size() > 1) {
        r.error = "several objects are named " + quoted(text) + "; give its path";
    } else if (const auto dot = text.find('.');
               dot != std::string_view::npos && text.find('/') == std::string_view::npos) {
        // Most likely a misspelt component type rather than an object name with a dot in it.
        r.error = "no object " + quoted(text) + ", and no component type " + quoted(text.substr(0, dot));
    } else {
        r.error = "no object " + quoted(text);
    }
    return r;
}

}  // namespace kavren::app
