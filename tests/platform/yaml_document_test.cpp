#include <gtest/gtest.h>
#include <yaml-cpp/yaml.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/yaml_document.h"

namespace {

using Kind = kq::YamlNode::Kind;
using Node = kq::YamlDocument::Node;

kq::YamlDocument parsed(const std::string& text) {
    kq::YamlParse p = kq::parseYaml(text);
    if (!p.document) throw std::runtime_error("does not parse: " + p.error);
    return std::move(*p.document);
}

// The loader used to walk yaml-cpp's own node tree; the document must show it the same kinds, texts, order and
// lines, node for node.
void expectSameTree(const YAML::Node& want, const kq::YamlNode& got, const std::string& where) {
    SCOPED_TRACE(where);
    ASSERT_TRUE(got.defined());
    EXPECT_EQ(got.line(), want.Mark().line + 1);
    switch (want.Type()) {
        case YAML::NodeType::Null:
            EXPECT_TRUE(got.isNull());
            break;
        case YAML::NodeType::Scalar:
            ASSERT_TRUE(got.isScalar());
            EXPECT_EQ(got.text(), want.Scalar());
            break;
        case YAML::NodeType::Sequence:
            ASSERT_TRUE(got.isList());
            ASSERT_EQ(got.size(), want.size());
            for (std::size_t i = 0; i < want.size(); ++i) expectSameTree(want[i], got[i], where + "[" + std::to_string(i) + "]");
            break;
        case YAML::NodeType::Map: {
            ASSERT_TRUE(got.isMap());
            ASSERT_EQ(got.size(), want.size());
            std::size_t e = 0;
            for (auto it = want.begin(); it != want.end(); ++it, ++e) {
                expectSameTree(it->first, got.key(e), where + " key " + std::to_string(e));
                expectSameTree(it->second, got.value(e), where + " value " + std::to_string(e));
            }
            break;
        }
        case YAML::NodeType::Undefined:
            FAIL() << "undefined node in a parsed tree";
    }
}

const char* kTricky[] = {
    "",
    "# only a comment\n",
    "---\n",
    "a: 1\nb:\n  - x\n  -\n  - {p: \"q\", r: [1, 2]}\n",
    "records:\n  -\n  - persImage: a.png\n",                       // an empty slot takes the next line
    "plain: ~\nword: null\nquoted: \"null\"\nsingle: '~'\nempty:\n",  // nothing, and texts that only look like it
    "base: &b {x: 1, y: 2}\nuse: *b\nmerged:\n  <<: *b\n  y: 3\n",  // an alias is its anchor; "<<" is a plain key
    "list: &l [a, b]\nagain: [*l, *l]\n",
    "same: 1\nsame: 2\n",
    "--- first\n--- second\n",
    "text: |\n  two\n  lines\nfolded: >\n  one\n  line\n",
    "? [a, b]\n: complex key\n~: null key\n",
    "\"k\\u00e9y\": \"\\u0416\"\ntab: \"a\\tb\"\n",
    "- [1, [2, [3, [4]]]]\n- {a: {b: {c: d}}}\n",
};

TEST(YamlDocument, ShowsWhatTheYamlTreeShowedForTrickyTextsAndEveryShippedFile) {
    std::vector<std::pair<std::string, std::string>> texts;
    for (const char* t : kTricky) texts.emplace_back(std::string("snippet ") + t, t);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(KQ_BUNDLED_DATA)) {
        if (entry.path().extension() != ".yaml") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        texts.emplace_back(entry.path().string(), s.str());
    }
    ASSERT_GT(texts.size(), std::size(kTricky) + 10);
    for (const auto& [name, text] : texts) {
        const kq::YamlDocument doc = parsed(text);
        expectSameTree(YAML::Load(text), doc.root(), name);
    }
}

TEST(YamlDocument, LooksUpTheFirstTextKeyAndReportsWhatIsMissingAsUndefined) {
    const kq::YamlDocument doc = parsed("same: 1\nsame: 2\n~: x\n[a]: y\nnull: z\nlist: [p]\n");
    const kq::YamlNode root = doc.root();
    EXPECT_EQ(root["same"].text(), "1");
    EXPECT_FALSE(root["null"]);  // a key written null is nothing, not the text "null"
    EXPECT_FALSE(root["a"]);
    const kq::YamlNode missing = root["nope"];
    EXPECT_FALSE(missing.defined());
    EXPECT_FALSE(missing.isNull());
    EXPECT_EQ(missing.line(), 0);
    EXPECT_EQ(missing.size(), 0u);
    EXPECT_FALSE(root["list"][1]);
    EXPECT_FALSE(root["list"]["p"]);
    EXPECT_FALSE(root["same"][0]);
    EXPECT_FALSE(root.key(6));
    std::vector<std::string> items;
    for (kq::YamlNode item : root["list"]) items.emplace_back(item.text());
    EXPECT_EQ(items, std::vector<std::string>{"p"});
    for (kq::YamlNode item : root) items.emplace_back(item.text());  // a mapping has no items
    EXPECT_EQ(items.size(), 1u);
}

struct BadYaml {
    const char* text;
    const char* error;
    int line;
};

TEST(YamlDocument, MalformedTextGivesTheParsersComplaintAndLine) {
    const BadYaml cases[] = {
        {"a: 1\nb: [1, 2\n", "end of sequence flow not found", 3},
        {"a: {x: 1\n", "end of map flow not found", 2},
        {"a: *nowhere\n", "the referenced anchor is not defined", 1},
        {"a: 1\n  b: 2\n", "illegal map value", 2},
        // yaml-cpp would build a loop out of this one; nothing that walks a document could finish walking it.
        {"a: 1\nb: &x [1, *x]\n", "an alias inside the node it names", 2},
        {"a: &m\n  k: *m\n", "an alias inside the node it names", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const kq::YamlParse p = kq::parseYaml(c.text);
        EXPECT_FALSE(p.document.has_value());
        EXPECT_EQ(p.error, c.error);
        EXPECT_EQ(p.errorLine, c.line);
    }
}

// A bake hands assemble() whatever its bytes say; only parts that make a walkable document may pass.
TEST(YamlDocument, AssemblesOnlyPartsThatMakeAWalkableDocument) {
    const kq::YamlDocument good = parsed("a: [x, y]\n");
    auto again = kq::YamlDocument::assemble(good.nodes(), good.items(), good.text(), good.rootIndex());
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(*again, good);
    EXPECT_EQ(again->root()["a"][1].text(), "y");

    struct Spoil {
        const char* name;
        std::vector<Node> nodes;
        std::vector<std::uint32_t> items;
        std::string text;
        std::uint32_t root;
    };
    const Spoil spoiled[] = {
        {"no nodes", {}, {}, "", 0},
        {"root past the end", {{Kind::Null, 1, 0, 0}}, {}, "", 1},
        {"unknown kind", {{static_cast<Kind>(7), 1, 0, 0}}, {}, "", 0},
        {"text past the end", {{Kind::Scalar, 1, 2, 3}}, {}, "abcd", 0},
        {"text offset past the end", {{Kind::Scalar, 1, 9, 0}}, {}, "abcd", 0},
        {"items past the end", {{Kind::Scalar, 1, 0, 1}, {Kind::List, 1, 0, 2}}, {0}, "a", 1},
        {"mapping with half an entry", {{Kind::Scalar, 1, 0, 1}, {Kind::Map, 1, 0, 1}}, {0}, "a", 1},
        {"a list holding itself", {{Kind::List, 1, 0, 1}}, {0}, "", 0},
        {"a child after its parent", {{Kind::List, 1, 0, 1}, {Kind::Null, 1, 0, 0}}, {1}, "", 0},
        {"a child past the end", {{Kind::Null, 1, 0, 0}, {Kind::List, 1, 0, 1}}, {5}, "", 1},
        {"a huge count", {{Kind::Null, 1, 0, 0}, {Kind::Map, 1, 0, 0x80000000u}}, {0, 0}, "", 1},
    };
    for (const auto& s : spoiled) {
        EXPECT_FALSE(kq::YamlDocument::assemble(s.nodes, s.items, s.text, s.root).has_value()) << s.name;
    }

    // Nesting as deep as the limit passes; one more does not.
    auto chain = [](std::size_t lists) {
        std::vector<Node> nodes{{Kind::Null, 1, 0, 0}};
        std::vector<std::uint32_t> items;
        for (std::size_t i = 0; i < lists; ++i) {
            items.push_back(static_cast<std::uint32_t>(nodes.size() - 1));
            nodes.push_back({Kind::List, 1, static_cast<std::uint32_t>(items.size() - 1), 1});
        }
        const auto root = static_cast<std::uint32_t>(nodes.size() - 1);
        return kq::YamlDocument::assemble(nodes, items, "", root).has_value();
    };
    EXPECT_TRUE(chain(kq::YamlDocument::kMaxDepth));
    EXPECT_FALSE(chain(kq::YamlDocument::kMaxDepth + 1));
}

}  // namespace
