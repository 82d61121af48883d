#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/registry.h"
#include "platform/scene.h"

namespace kavren::app {

// A field of the first component of a type in tree order, as "KavrenGame.butts[2]" names it.
struct FieldLookup {
    kq::Component* component = nullptr;
    const kq::FieldInfo* field = nullptr;
    std::optional<std::size_t> index;
    std::string error;  // set when the lookup failed
};

// What a command points at: an object, or why there is none.
struct TargetLookup {
    kq::Object* object = nullptr;
    std::string error;  // set when object is null
};

// First component of the type in tree order, or null. Destroyed objects are skipped.
kq::Component* firstComponent(const kq::Scene& scene, const kq::TypeInfo& type);

// "Type.field" or "Type.field[i]", where Type is a registered component type.
FieldLookup findField(const kq::Scene& scene, const kq::Registry& registry, std::string_view text);

// An object path ("Canvas/Menu/Play"), a name only one object carries, or a reference field ("KavrenGame.TextScore",
// "KavrenGame.butts[2]"). Text whose part before the first dot is a component type is read as a field.
TargetLookup findTarget(const kq::Scene& scene, const kq::Registry& registry, std::string_view text);

// The object a looked-up reference field names (the entry at its index for lists).
TargetLookup fieldObject(const FieldLookup& lookup, std::string_view text);

}  // namespace kavren::app
