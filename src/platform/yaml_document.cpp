#include "platform/yaml_document.h"

#include <yaml-cpp/eventhandler.h>
#include <yaml-cpp/exceptions.h>
#include <yaml-cpp/mark.h>
#include <yaml-cpp/parser.h>

#include <algorithm>
#include <limits>
#include <sstream>
#include <vector>

namespace kq {

// --- YamlNode --------------------------------------------------------------------------------------------------

bool YamlNode::is(Kind k) const { return doc_ != nullptr && doc_->nodes_[index_].kind == k; }

int YamlNode::line() const { return doc_ != nullptr ? static_cast<int>(doc_->nodes_[index_].line) : 0; }

std::string_view YamlNode::text() const {
    if (!isScalar()) return {};
    const auto& n = doc_->nodes_[index_];
    return std::string_view(doc_->text_).substr(n.first, n.count);
}

std::size_t YamlNode::size() const { return isList() || isMap() ? doc_->nodes_[index_].count : 0; }

YamlNode YamlNode::operator[](std::size_t index) const {
    if (!isList() || index >= size()) return {};
    return YamlNode(doc_, doc_->items_[doc_->nodes_[index_].first + index]);
}

YamlNode YamlNode::operator[](std::string_view key) const {
    const std::size_t n = isMap() ? size() : 0;
    for (std::size_t e = 0; e < n; ++e) {
        const YamlNode k = this->key(e);
        if (k.isScalar() && k.text() == key) return value(e);
    }
    return {};
}

YamlNode YamlNode::key(std::size_t entry) const {
    if (!isMap() || entry >= size()) return {};
    return YamlNode(doc_, doc_->items_[doc_->nodes_[index_].first + 2 * entry]);
}

YamlNode YamlNode::value(std::size_t entry) const {
    if (!isMap() || entry >= size()) return {};
    return YamlNode(doc_, doc_->items_[doc_->nodes_[index_].first + 2 * entry + 1]);
}

// --- YamlDocument ----------------------------------------------------------------------------------------------

std::optional<YamlDocument> YamlDocument::assemble(std::span<const Node> nodes, std::span<const std::uint32_t> items,
                                                   std::string_view text, std::uint32_t root,
                                                   std::shared_ptr<const void> storage) {
    if (root >= nodes.size() || nodes.size() > std::numeric_limits<std::uint32_t>::max()) return std::nullopt;
    std::vector<std::uint32_t> depth(nodes.size(), 0);
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const Node& n = nodes[i];
        switch (n.kind) {
            case Kind::Null:
                break;
            case Kind::Scalar:
                if (n.first > text.size() || n.count > text.size() - n.first) return std::nullopt;
                break;
            case Kind::List:
            case Kind::Map: {
                const std::uint64_t span = std::uint64_t{n.count} * (n.kind == Kind::Map ? 2u : 1u);
                if (n.first > items.size() || span > items.size() - n.first) return std::nullopt;
                for (std::size_t at = n.first; at < n.first + span; ++at) {
                    const std::uint32_t child = items[at];
                    if (child >= i) return std::nullopt;  // children come first: this is what rules out loops
                    depth[i] = std::max(depth[i], depth[child] + 1);
                }
                if (depth[i] > kMaxDepth) return std::nullopt;
                break;
            }
            default:
                return std::nullopt;
        }
    }
    YamlDocument doc;
    doc.storage_ = std::move(storage);
    doc.nodes_ = nodes;
    doc.items_ = items;
    doc.text_ = text;
    doc.root_ = root;
    return doc;
}

bool YamlDocument::operator==(const YamlDocument& other) const {
    return root_ == other.root_ && std::equal(nodes_.begin(), nodes_.end(), other.nodes_.begin(), other.nodes_.end()) &&
           std::equal(items_.begin(), items_.end(), other.items_.begin(), other.items_.end()) && text_ == other.text_;
}

// --- parsing ---------------------------------------------------------------------------------------------------

// Turns the parser's events into a document. A collection gets its index when it ends, after its children.
class YamlBuilder final : public YAML::EventHandler {
public:
    // The document, once the parser is done with it.
    YamlDocument finish() {
        if (!hasRoot_) {
            // An empty file is one nothing, on no line.
            root_ = static_cast<std::uint32_t>(parts_->nodes.size());
            parts_->nodes.push_back({YamlNode::Kind::Null, 0, 0, 0});
        }
        YamlDocument doc;
        doc.nodes_ = parts_->nodes;
        doc.items_ = parts_->items;
        doc.text_ = parts_->text;
        doc.root_ = root_;
        doc.storage_ = std::move(parts_);
        return doc;
    }

    void OnDocumentStart(const YAML::Mark&) override {}
    void OnDocumentEnd() override {}

    void OnNull(const YAML::Mark& mark, YAML::anchor_t anchor) override {
        place(push({YamlNode::Kind::Null, lineOf(mark), 0, 0}, mark), anchor);
    }

    void OnAlias(const YAML::Mark& mark, YAML::anchor_t anchor) override {
        // The parser only hands out anchors it has seen begin; one still open would make a loop.
        if (anchor >= anchors_.size() || anchors_[anchor] == kUnset || anchors_[anchor] == kOpen) {
            throw YAML::ParserException(mark, "an alias inside the node it names");
        }
        place(anchors_[anchor], 0);
    }

    void OnScalar(const YAML::Mark& mark, const std::string&, YAML::anchor_t anchor, const std::string& value) override {
        const std::uint32_t at = checked(parts_->text.size(), mark);
        parts_->text += value;
        place(push({YamlNode::Kind::Scalar, lineOf(mark), at, checked(value.size(), mark)}, mark), anchor);
    }

    void OnSequenceStart(const YAML::Mark& mark, const std::string&, YAML::anchor_t anchor,
                         YAML::EmitterStyle::value) override {
        open(YamlNode::Kind::List, mark, anchor);
    }
    void OnSequenceEnd() override { close(); }

    void OnMapStart(const YAML::Mark& mark, const std::string&, YAML::anchor_t anchor,
                    YAML::EmitterStyle::value) override {
        open(YamlNode::Kind::Map, mark, anchor);
    }
    void OnMapEnd() override { close(); }

private:
    static constexpr std::uint32_t kUnset = std::numeric_limits<std::uint32_t>::max();
    static constexpr std::uint32_t kOpen = kUnset - 1;

    struct Open {
        YamlNode::Kind kind;
        std::uint32_t line;
        std::size_t firstChild;  // in pending_
        YAML::anchor_t anchor;
        YAML::Mark mark;
    };

    static std::uint32_t lineOf(const YAML::Mark& mark) { return mark.line >= 0 ? static_cast<std::uint32_t>(mark.line) + 1 : 0; }

    static std::uint32_t checked(std::size_t n, const YAML::Mark& mark) {
        if (n >= kOpen) throw YAML::ParserException(mark, "a file too large to hold");
        return static_cast<std::uint32_t>(n);
    }

    std::uint32_t push(const YamlDocument::Node& n, const YAML::Mark& mark) {
        const std::uint32_t index = checked(parts_->nodes.size(), mark);
        parts_->nodes.push_back(n);
        return index;
    }

    void setAnchor(YAML::anchor_t anchor, std::uint32_t index) {
        if (anchor == YAML::NullAnchor) return;
        if (anchor >= anchors_.size()) anchors_.resize(anchor + 1, kUnset);
        anchors_[anchor] = index;
    }

    // A finished node goes to the innermost open collection, or is the whole document.
    void place(std::uint32_t index, YAML::anchor_t anchor) {
        setAnchor(anchor, index);
        if (open_.empty()) {
            root_ = index;
            hasRoot_ = true;
        } else {
            pending_.push_back(index);
        }
    }

    void open(YamlNode::Kind kind, const YAML::Mark& mark, YAML::anchor_t anchor) {
        setAnchor(anchor, kOpen);
        open_.push_back({kind, lineOf(mark), pending_.size(), anchor, mark});
    }

    void close() {
        const Open o = open_.back();
        open_.pop_back();
        const std::size_t children = pending_.size() - o.firstChild;
        const std::uint32_t first = checked(parts_->items.size(), o.mark);
        parts_->items.insert(parts_->items.end(), pending_.begin() + static_cast<std::ptrdiff_t>(o.firstChild), pending_.end());
        pending_.resize(o.firstChild);
        const std::size_t count = o.kind == YamlNode::Kind::Map ? children / 2 : children;
        place(push({o.kind, o.line, first, checked(count, o.mark)}, o.mark), o.anchor);
    }

    struct Parts {
        std::vector<YamlDocument::Node> nodes;
        std::vector<std::uint32_t> items;
        std::string text;
    };
    std::shared_ptr<Parts> parts_ = std::make_shared<Parts>();
    std::vector<Open> open_;
    std::vector<std::uint32_t> pending_;  // finished children of the open collections, innermost last
    std::vector<std::uint32_t> anchors_;  // node index by anchor number
    bool hasRoot_ = false;
    std::uint32_t root_ = 0;
};

YamlParse parseYaml(std::string text) {
    YamlParse out;
    YamlBuilder builder;
    try {
        std::istringstream in(std::move(text));
        YAML::Parser parser(in);
        parser.HandleNextDocument(builder);
    } catch (const YAML::Exception& e) {
        out.error = e.msg;
        out.errorLine = e.mark.line + 1;
        return out;
    }
    out.document = builder.finish();
    return out;
}

}  // namespace kq
