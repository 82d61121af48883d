#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace kq {

class YamlDocument;

// One value of a YAML document: a handle to look at, cheap to copy, valid while its document lives. A value that
// is not there (a key a mapping lacks, an index past the end) is "undefined": false in a test, of no kind, line 0.
class YamlNode {
public:
    enum class Kind : std::uint8_t { Null, Scalar, List, Map };

    YamlNode() = default;

    bool defined() const { return doc_ != nullptr; }
    explicit operator bool() const { return defined(); }
    bool isNull() const { return is(Kind::Null); }
    bool isScalar() const { return is(Kind::Scalar); }
    bool isList() const { return is(Kind::List); }
    bool isMap() const { return is(Kind::Map); }

    int line() const;               // 1-based line where the value starts
    std::string_view text() const;  // a scalar's text; empty for anything else
    std::size_t size() const;       // items of a list, entries of a mapping; 0 for anything else

    YamlNode operator[](std::size_t index) const;      // an item of a list
    YamlNode operator[](std::string_view key) const;   // the value of a mapping's first text key equal to `key`
    YamlNode key(std::size_t entry) const;             // the key and value of a mapping's entries, in file order
    YamlNode value(std::size_t entry) const;

    // Items of a list, for range-for.
    class Iterator {
    public:
        Iterator(const YamlDocument* doc, std::uint32_t list, std::size_t at) : doc_(doc), list_(list), at_(at) {}
        YamlNode operator*() const { return YamlNode(doc_, list_)[at_]; }
        Iterator& operator++() {
            ++at_;
            return *this;
        }
        bool operator!=(const Iterator& other) const { return at_ != other.at_; }

    private:
        const YamlDocument* doc_;
        std::uint32_t list_;
        std::size_t at_;
    };
    Iterator begin() const { return {doc_, index_, 0}; }
    Iterator end() const { return {doc_, index_, isList() ? size() : 0}; }

private:
    friend class YamlDocument;
    YamlNode(const YamlDocument* doc, std::uint32_t index) : doc_(doc), index_(index) {}
    bool is(Kind k) const;

    const YamlDocument* doc_ = nullptr;
    std::uint32_t index_ = 0;
};

// A YAML file parsed into a few flat arrays: every node once, each collection's children before it (so there is no
// way round in a loop), the children of each collection side by side in one list of indices, all scalar texts in
// one string. An alias is the node it names, shared. Small to keep and quick to walk.
class YamlDocument {
public:
    using Kind = YamlNode::Kind;
    struct Node {
        Kind kind = Kind::Null;
        std::uint32_t line = 0;   // 1-based; 0 only for the nothing of an empty file
        std::uint32_t first = 0;  // scalar: offset into text(); list and mapping: offset into items()
        std::uint32_t count = 0;  // scalar: bytes; list: items; mapping: entries (two items each, key then value)
    };

    // No deeper than a parse lets a file be (an alias counts as deep as what it names): whatever walks a document
    // may recurse.
    static constexpr std::size_t kMaxDepth = 2000;
    // Nor more values than this with every alias written out: a few lines of aliases of aliases would otherwise
    // make whatever walks the document visit billions of them.
    static constexpr std::uint64_t kMostExpanded = 1'000'000;

    YamlNode root() const { return YamlNode(this, root_); }
    std::span<const Node> nodes() const { return nodes_; }
    std::span<const std::uint32_t> items() const { return items_; }
    std::string_view text() const { return text_; }

private:
    friend class YamlNode;
    friend class YamlBuilder;
    YamlDocument() = default;

    std::shared_ptr<const void> storage_;
    std::span<const Node> nodes_;
    std::span<const std::uint32_t> items_;
    std::string_view text_;
    std::uint32_t root_ = 0;
};

// A file's text parsed: its document, or the parser's complaint (in its own words, with the line where what it was
// reading began when that is another) and the line it points at.
struct YamlParse {
    std::optional<YamlDocument> document;
    std::string error;
    int errorLine = 0;
};

// Parses the first document of a YAML text, which must be UTF-8. Anchors and aliases work (an alias is shared, and
// one inside the node it names is refused: it would be a loop); a mapping key "<<" is a key like any other, and a
// key may come twice. An untagged plain ~, null, Null, NULL or nothing at all is a null; every other scalar is its
// text, quoted, block and folded ones as the YAML means them.
YamlParse parseYaml(std::string text);

}  // namespace kq
