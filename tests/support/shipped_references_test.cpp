#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/object.h"
#include "platform/registry.h"
#include "support/shipped_scene.h"

// Every reference a component registers must be filled once the shipped scene has started: a field registered
// under the wrong member, or one the scene leaves out, shows up here by its path and name.

namespace {

void collectEmpty(const kq::Object& o, const kq::Registry& registry, std::vector<std::string>& empty,
                  std::size_t& seen) {
    for (const auto& c : o.components()) {
        const kq::Component& component = *c;
        const kq::TypeInfo* type = registry.find(typeid(component));
        ASSERT_NE(type, nullptr) << o.path() << " carries a component of no registered type";
        for (const auto& field : type->fields) {
            // A list that may hold unfilled slots says so when it is registered.
            if (field.options.nullEntries) continue;
            const kq::FieldView view = field.view(c.get());
            seen += view.references;
            if (view.emptyReferences != 0) {
                empty.push_back(o.path() + " " + type->name + "." + field.name + " (" +
                                std::to_string(view.emptyReferences) + " of " + std::to_string(view.references) +
                                " empty)");
            }
        }
    }
    for (const auto& child : o.children()) collectEmpty(*child, registry, empty, seen);
}

TEST(ShippedReferences, EveryRegisteredReferenceIsFilledAfterStart) {
    kqtest::ShippedScene s("scenes/main.yaml");
    s.w.scene->begin();
    std::vector<std::string> empty;
    std::size_t seen = 0;
    collectEmpty(s.w.scene->root(), s.registry, empty, seen);
    EXPECT_EQ(empty, std::vector<std::string>{});
    // The scene holds hundreds of references; a view that counted none would make this test pass on nothing.
    EXPECT_GT(seen, 150u);
}

}  // namespace
