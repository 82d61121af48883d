#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/content_error.h"
#include "platform/engine_types.h"
#include "platform/scene_loader.h"
#include "support/content_folder.h"
#include "support/fakes.h"

namespace {

// YAML the old node tree could not take: it stopped the game with a conversion failure, or walked a loop for ever.
// Both are bad content like any other now, with the file and line.
TEST(SceneLoaderYaml, KeysThatAreNotTextsAndAliasLoopsAreContentErrors) {
    struct Case {
        const char* scene;
        const char* message;
    };
    const Case cases[] = {
        {"reference: [1080, 1920]\n[objects]: []\n",
         "scenes/main.yaml:2: expected one of reference, materials, clips, objects, found a list of 1"},
        {"objects:\n  - name: A\n    {x: 1}: 2\n",
         "scenes/main.yaml:3: expected one of name, shown, rect, components, children, found a mapping"},
        {"objects:\n  - name: A\n    components: [{type: Label, [text]: x}]\n",
         "scenes/main.yaml:3: expected a field of Label (text, font, fontSize, minFontSize, lineSpacing, color, "
         "alignX, alignY, wrap, catchesInput, outlineColor, outlineWidth), found a list of 1"},
        {"objects: &all\n  - name: A\n    children: *all\n",
         "scenes/main.yaml:3: expected well-formed YAML, found an alias inside the node it names"},
    };
    const kqtest::ContentFolder dir;
    kq::Registry registry;
    kq::registerEngineTypes(registry);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene);
        dir.write("scenes/main.yaml", c.scene);
        kqtest::World w(dir.path());
        try {
            kq::SceneLoader(registry, *w.scene).load("scenes/main.yaml");
            ADD_FAILURE() << "loaded";
        } catch (const kq::ContentError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

}  // namespace
