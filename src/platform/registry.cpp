/*
 * Keeps each registered type's description in a map by name, which owns it, and in a second map by
 * C++ type, which only points to it.
 */
#include "platform/registry.h"

#include <stdexcept>

namespace kq {

TypeInfo& Registry::add(std::string name, std::type_index type) {
    if (byName_.count(name) != 0) throw std::logic_error("type registered twice: " + name);
    auto info = std::make_unique<TypeInfo>();
    info->name = name;
    info->type = type;
    // Taken before the moves below; the description stays at its heap address, so this reference
    // and the pointer in byType_ remain good.
    TypeInfo& ref = *info;
    byType_[type] = &ref;
    byName_.emplace(std::move(name), std::move(info));
    return ref;
}

const TypeInfo* Registry::find(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second.get();
}

const TypeInfo* Registry::find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

std::string Registry::nameOf(std::type_index type) const {
    const TypeInfo* t = find(type);
    return t != nullptr ? t->name : std::string(type.name());
}

std::vector<std::string> Registry::componentNames() const {
    std::vector<std::string> names;
    // The map is ordered, so names come out sorted; record types are skipped.
    for (auto& [n, t] : byName_) {
        if (t->isComponent) names.push_back(n);
    }
    return names;
}

}  // namespace kq
