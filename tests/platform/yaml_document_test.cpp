#include <gtest/gtest.h>

#include <cstdio>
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

// A node written out whole, so a table can say what a snippet must give: ~ is nothing, "..." a text (control
// characters escaped), [...] a list, {k: v, ...} a mapping; "@N" is the node's line, shown where it differs from
// the line of the collection holding it (always, for the root).
std::string shape(const kq::YamlNode& n, int parentLine = -1) {
    std::string out;
    if (n.isNull()) {
        out = "~";
    } else if (n.isScalar()) {
        out = "\"";
        for (const char c : n.text()) {
            if (c == '\n') {
                out += "\\n";
            } else if (c == '\t') {
                out += "\\t";
            } else if (c == '"' || c == '\\') {
                out += '\\';
                out += c;
            } else if (static_cast<unsigned char>(c) < 0x20) {
                char hex[8];
                std::snprintf(hex, sizeof hex, "\\x%02x", static_cast<unsigned>(static_cast<unsigned char>(c)));
                out += hex;
            } else {
                out += c;
            }
        }
        out += '"';
    } else if (n.isList()) {
        out = "[";
        for (std::size_t i = 0; i < n.size(); ++i) out += (i > 0 ? ", " : "") + shape(n[i], n.line());
        out += "]";
    } else if (n.isMap()) {
        out = "{";
        for (std::size_t e = 0; e < n.size(); ++e) {
            out += (e > 0 ? ", " : "") + shape(n.key(e), n.line()) + ": " + shape(n.value(e), n.line());
        }
        out += "}";
    } else {
        return "(undefined)";
    }
    if (n.line() != parentLine) out += "@" + std::to_string(n.line());
    return out;
}

struct Snippet {
    const char* text;
    const char* shape;
};

// What the loader relies on, case by case: kinds, texts exactly as written, entries in file order, every line.
const Snippet kSnippets[] = {
    // Nothing at all is one nothing, on no line; only the first document counts.
    {"", "~@0"},
    {"# only a comment\n", "~@0"},
    {"---\n", "~@2"},
    {"--- first\n--- second\n", "\"first\"@1"},
    {"a: [1, 2]\n...\n--- [\n", "{\"a\": [\"1\", \"2\"]}@1"},
    // Nothing, and texts that only look like it: quoted or tagged, a null word is a text.
    {"plain: ~\nword: null\nNull: NULL\nquoted: \"null\"\nsingle: '~'\nempty:\nnUll: nULL\n",
     "{\"plain\": ~, \"word\"@2: ~@2, ~@3: ~@3, \"quoted\"@4: \"null\"@4, \"single\"@5: \"~\"@5, "
     "\"empty\"@6: ~@6, \"nUll\"@7: \"nULL\"@7}@1"},
    {"a: !!str null\nb: ! ~\nc: !!str\nd: &x\ne: ''\n",
     "{\"a\": \"null\", \"b\"@2: \"~\"@2, \"c\"@3: \"\"@3, \"d\"@4: ~@4, \"e\"@5: \"\"@5}@1"},
    // An empty slot or value sits on the line of its dash or key.
    {"records:\n  -\n  - persImage: a.png\n", "{\"records\": [~, {\"persImage\": \"a.png\"}@3]@2}@1"},
    {"a:\nb: 1\nc:\n", "{\"a\": ~, \"b\"@2: \"1\"@2, \"c\"@3: ~@3}@1"},
    {"a: 1\nb:\n  - x\n  -\n  - {p: \"q\", r: [1, 2]}\n",
     "{\"a\": \"1\", \"b\"@2: [\"x\", ~@4, {\"p\": \"q\", \"r\": [\"1\", \"2\"]}@5]@3}@1"},
    // An alias is its anchor's node, lines and all; "<<" is a key like any other; a key may come twice.
    {"base: &b {x: 1, y: 2}\nuse: *b\nmerged:\n  <<: *b\n  y: 3\n",
     "{\"base\": {\"x\": \"1\", \"y\": \"2\"}, \"use\"@2: {\"x\": \"1\", \"y\": \"2\"}, "
     "\"merged\"@3: {\"<<\": {\"x\": \"1\", \"y\": \"2\"}@1, \"y\"@5: \"3\"@5}@4}@1"},
    {"list: &l [a, b]\nagain: [*l, *l]\n",
     "{\"list\": [\"a\", \"b\"], \"again\"@2: [[\"a\", \"b\"]@1, [\"a\", \"b\"]@1]@2}@1"},
    // An alias names the latest anchor of its name before it, an inner one included.
    {"a: &x 1\nb: &x 2\nc: *x\nd: &y [&y 3, *y]\ne: *y\n",
     "{\"a\": \"1\", \"b\"@2: \"2\"@2, \"c\"@3: \"2\"@2, \"d\"@4: [\"3\", \"3\"]@4, \"e\"@5: \"3\"@4}@1"},
    {"same: 1\nsame: 2\n", "{\"same\": \"1\", \"same\"@2: \"2\"@2}@1"},
    // Block texts: kept, folded, chomped, indented as told.
    {"text: |\n  two\n  lines\nfolded: >\n  one\n  line\n",
     "{\"text\": \"two\\nlines\\n\", \"folded\"@4: \"one line\\n\"@4}@1"},
    {"s: |-\n  a\n\n\nk: |+\n  b\n\n\nf: >-\n  c\n  d\n\n  e\n    f\ni: |2\n    x\n   y\n",
     "{\"s\": \"a\", \"k\"@5: \"b\\n\\n\\n\"@5, \"f\"@9: \"c d\\ne\\n  f\"@9, \"i\"@15: \"  x\\n y\\n\"@15}@1"},
    // Flow texts over several lines fold; escapes and quotes become what they stand for.
    {"plain: one\n  two\n\n  three\nq: \"x\n  y\\\n  z\"\ns: 'it''s\n\n  ok'\n",
     "{\"plain\": \"one two\\nthree\", \"q\"@5: \"x yz\"@5, \"s\"@8: \"it's\\nok\"@8}@1"},
    {"\"k\\u00e9y\": \"\\u0416\"\ntab: \"a\\tb\"\nnul: \"a\\0b\"\nx: \"\\x41\\U0001F600\\N\\_\"\n",
     "{\"k\u00e9y\": \"\u0416\", \"tab\"@2: \"a\\tb\"@2, \"nul\"@3: \"a\\x00b\"@3, "
     "\"x\"@4: \"A\U0001F600\xC2\x85\xC2\xA0\"@4}@1"},
    {"a: x:y\nb: http://x.y/z # a comment\nc: -1\n'd e': \"#f\"\n",
     "{\"a\": \"x:y\", \"b\"@2: \"http://x.y/z\"@2, \"c\"@3: \"-1\"@3, \"d e\"@4: \"#f\"@4}@1"},
    // Keys that are not texts, compact mappings in a flow list, flow entries without a value.
    {"? [a, b]\n: complex key\n~: null key\n", "{[\"a\", \"b\"]: \"complex key\"@2, ~@3: \"null key\"@3}@1"},
    {"[a: 1, b, c: ]\n", "[{\"a\": \"1\"}, \"b\", {\"c\": ~}]@1"},
    {"{a, b: , ? c}\n", "{\"a\": ~, \"b\": ~, \"c\": ~}@1"},
    {"- [1, [2, [3, [4]]]]\n- {a: {b: {c: d}}}\n-\n",
     "[[\"1\", [\"2\", [\"3\", [\"4\"]]]], {\"a\": {\"b\": {\"c\": \"d\"}}}@2, ~@3]@1"},
    {"a: [\n  x,\n  y\n  ]\nb:\n- z\n", "{\"a\": [\"x\"@2, \"y\"@3], \"b\"@5: [\"z\"]@6}@1"},
    // Tags are looked past; a byte-order mark and Windows line ends change nothing.
    {"!!map {a: !custom [x], b: !<tag:x> y}\n", "{\"a\": [\"x\"], \"b\": \"y\"}@1"},
    {"%YAML 1.1\n---\na: b\n", "{\"a\": \"b\"}@3"},
    {"\xEF\xBB\xBF" "a: 1\r\nb:\r\n  - x\r\n", "{\"a\": \"1\", \"b\"@2: [\"x\"]@3}@1"},
};

TEST(YamlDocument, GivesWhatEachTrickySnippetMeans) {
    for (const auto& s : kSnippets) {
        SCOPED_TRACE(s.text);
        const kq::YamlParse p = kq::parseYaml(s.text);
        ASSERT_TRUE(p.document.has_value()) << p.error << " on line " << p.errorLine;
        EXPECT_EQ(shape(p.document->root()), s.shape);
    }
}

// Shared, an alias costs no node: a document is as small as what it writes out.
TEST(YamlDocument, AnAliasIsItsAnchorsNodeNotACopy) {
    const kq::YamlDocument doc = parsed("base: &b {x: 1, y: [2, 3]}\nuse: [*b, *b, *b]\n");
    // base, the mapping, x, 1, y, the list, 2, 3, use, the list of three, the root
    EXPECT_EQ(doc.nodes().size(), 11u);
    EXPECT_EQ(doc.root()["use"][2]["y"][1].text(), "3");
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
        // Where the parser noticed, and where what it was reading began.
        {"a: 1\nb: [1, 2\n", "did not find expected ',' or ']', while parsing a flow sequence from line 2", 3},
        {"a: {x: 1\n", "did not find expected ',' or '}', while parsing a flow mapping from line 1", 2},
        {"a: \"unterminated\nb: 2\n", "unexpected end of stream, while scanning a quoted scalar from line 1", 3},
        {"a: 1\n  b: 2\n", "mapping values are not allowed in this context", 2},
        {"- a\nb: c\n", "did not find expected '-' indicator, while parsing a block collection from line 1", 2},
        {"a: \"\\q\"\n", "unknown escape character, while parsing a quoted scalar", 1},
        {"a: 1\n\tb: 2\n", "a tab character that violates indentation, while scanning a plain scalar from line 1", 2},
        // Stray text after the document is not dropped.
        {"[a, b]\nc: d\n", "did not find expected <document start>", 2},
        // Bytes that are not UTF-8 text, on lines counted as the parser counts them.
        {"a: 1\r\nb: 2\rc: x\xFF\n", "invalid leading UTF-8 octet", 3},
        {"a: 1\nb: \"x\xC3\"\n", "invalid trailing UTF-8 octet", 2},
        {"a: b\x01c\n", "control characters are not allowed", 1},
        // Aliases the document cannot hold: one naming nothing, and one inside the node it names (a loop).
        {"a: *nowhere\n", "an alias of no anchor before it", 1},
        {"a: *x\nb: &x 1\n", "an alias of no anchor before it", 1},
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

// Whatever walks a document may recurse, so a parse stops at a bounded depth, aliases counted in.
TEST(YamlDocument, RefusesNestingDeeperThanAWalkMayRecurse) {
    auto nested = [](std::size_t lists, const std::string& inside) {
        return std::string(lists, '[') + inside + std::string(lists, ']');
    };
    const kq::YamlParse deepest = kq::parseYaml(nested(kq::YamlDocument::kMaxDepth, "x"));
    ASSERT_TRUE(deepest.document.has_value()) << deepest.error;

    const std::string tooDeep = "a nesting deeper than " + std::to_string(kq::YamlDocument::kMaxDepth) + " levels";
    struct Case {
        std::string text;
        int line;
    };
    const Case cases[] = {
        {nested(kq::YamlDocument::kMaxDepth + 1, "x"), 1},
        {"a:\n  " + nested(100000, ""), 2},  // given up on long before its end
        // Each half within the limit, the alias puts one inside the other.
        {"a: &d " + nested(1500, "x") + "\nb: " + nested(600, "*d") + "\n", 2},
    };
    for (const auto& c : cases) {
        const kq::YamlParse p = kq::parseYaml(c.text);
        EXPECT_FALSE(p.document.has_value());
        EXPECT_EQ(p.error, tooDeep);
        EXPECT_EQ(p.errorLine, c.line);
    }
}

// Aliases of aliases grow tenfold a line: six lines would have the loader visit over a million values.
TEST(YamlDocument, RefusesAliasesThatWriteOutMoreValuesThanAWalkMayVisit) {
    auto tenOf = [](const std::string& item) {
        std::string out = "[";
        for (int i = 0; i < 10; ++i) out += (i > 0 ? ", " : "") + item;
        return out + "]";
    };
    std::string text = "a0: &a0 " + tenOf("x") + "\n";
    for (int i = 1; i <= 5; ++i) {
        text += "a" + std::to_string(i) + ": &a" + std::to_string(i) + " " + tenOf("*a" + std::to_string(i - 1)) + "\n";
    }
    const kq::YamlParse p = kq::parseYaml(text);
    EXPECT_FALSE(p.document.has_value());
    EXPECT_NE(p.error.find("aliases that write out more than"), std::string::npos) << p.error;
    EXPECT_EQ(p.errorLine, 6) << "the line of the list that would write out too many";

    // One line fewer (a hundred thousand values) is fine.
    const std::size_t cut = text.find("a5:");
    const kq::YamlParse fine = kq::parseYaml(text.substr(0, cut));
    ASSERT_TRUE(fine.document.has_value()) << fine.error;
    EXPECT_EQ(fine.document->root()["a4"][9][9][9][9][9].text(), "x");
}

}  // namespace
