#include "platform/yaml_document.h"

#include <yaml.h>

#include <algorithm>
#include <limits>
#include <unordered_map>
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

// --- parsing ---------------------------------------------------------------------------------------------------

namespace {

// What stops a parse: the complaint and the 1-based line it points at.
struct ParseFailure {
    std::string problem;
    int line = 0;
};

int lineOf(const yaml_mark_t& mark) {
    return mark.line < static_cast<std::size_t>(std::numeric_limits<int>::max()) ? static_cast<int>(mark.line) + 1 : 0;
}

std::string_view textOf(const yaml_char_t* bytes, std::size_t length) {
    return bytes != nullptr ? std::string_view(reinterpret_cast<const char*>(bytes), length) : std::string_view();
}
std::string_view textOf(const yaml_char_t* bytes) {
    return bytes != nullptr ? std::string_view(reinterpret_cast<const char*>(bytes)) : std::string_view();
}

// The parser and the event it last handed out, given back to it however the parse ends.
class EventParser {
public:
    explicit EventParser(std::string_view text) {
        if (yaml_parser_initialize(&parser_) == 0) throw ParseFailure{"a parser out of memory", 0};
        yaml_parser_set_input_string(&parser_, reinterpret_cast<const unsigned char*>(text.data()), text.size());
    }
    ~EventParser() {
        release();
        yaml_parser_delete(&parser_);
    }
    EventParser(const EventParser&) = delete;
    EventParser& operator=(const EventParser&) = delete;

    // The next event, or nothing when the text is not well-formed (then the parser says why).
    const yaml_event_t* next() {
        release();
        if (yaml_parser_parse(&parser_, &event_) == 0) return nullptr;
        held_ = true;
        return &event_;
    }
    const yaml_parser_t& parser() const { return parser_; }

private:
    void release() {
        if (held_) yaml_event_delete(&event_);
        held_ = false;
    }

    yaml_parser_t parser_{};
    yaml_event_t event_{};
    bool held_ = false;
};

// The 1-based line of a byte, counting line breaks as the parser does: "\r\n", "\r", "\n", and the Unicode
// ones (NEL, LS, PS), so that a line it names and a line counted here agree.
int lineAt(std::string_view text, std::size_t offset) {
    const std::string_view before = text.substr(0, std::min(offset, text.size()));
    int line = 1;
    for (std::size_t i = 0; i < before.size(); ++i) {
        const std::string_view rest = before.substr(i);
        if (rest.starts_with("\r\n") || rest.starts_with("\xC2\x85")) {
            ++i;
        } else if (rest.starts_with("\xE2\x80\xA8") || rest.starts_with("\xE2\x80\xA9")) {
            i += 2;
        } else if (rest[0] != '\r' && rest[0] != '\n') {
            continue;
        }
        ++line;
    }
    return line;
}

// Why the parser stopped, in its own words: "<problem>, <context>[ from line N]", with a leading "found" dropped
// because our message says it already. A reader error (bytes that are not UTF-8 text) has an offset, not a mark.
ParseFailure parserFailure(const yaml_parser_t& parser, std::string_view text) {
    ParseFailure f;
    if (parser.error == YAML_MEMORY_ERROR || parser.problem == nullptr) {
        f.problem = "a parser out of memory";
        return f;
    }
    std::string_view problem = parser.problem;
    if (problem.starts_with("found ")) problem.remove_prefix(6);
    f.problem = problem;
    if (parser.error == YAML_READER_ERROR) {
        f.line = lineAt(text, parser.problem_offset);
        return f;
    }
    f.line = lineOf(parser.problem_mark);
    if (parser.context != nullptr) {
        f.problem += ", ";
        f.problem += parser.context;
        const int from = lineOf(parser.context_mark);
        if (from != f.line) f.problem += " from line " + std::to_string(from);
    }
    return f;
}

bool isNullText(std::string_view s) { return s.empty() || s == "~" || s == "null" || s == "Null" || s == "NULL"; }

}  // namespace

// Turns the parser's events into a document. A collection gets its index when it ends, after its children.
class YamlBuilder {
public:
    // Builds the first document of `text`; throws ParseFailure when there is none to build.
    YamlDocument build(std::string_view text) {
        // The parser reads a file that starts with a UTF-16 mark as UTF-16 (it looks at nothing else); content is
        // UTF-8 alone.
        if (text.starts_with("\xFF\xFE") || text.starts_with("\xFE\xFF")) throw ParseFailure{"text in UTF-16 (content is UTF-8)", 1};
        EventParser events(text);
        for (;;) {
            const yaml_event_t* e = events.next();
            if (e == nullptr) throw parserFailure(events.parser(), text);
            switch (e->type) {
                case YAML_SCALAR_EVENT:
                    scalar(*e);
                    break;
                case YAML_ALIAS_EVENT:
                    alias(*e);
                    break;
                case YAML_SEQUENCE_START_EVENT:
                    open(YamlNode::Kind::List, *e, e->data.sequence_start.anchor);
                    break;
                case YAML_MAPPING_START_EVENT:
                    open(YamlNode::Kind::Map, *e, e->data.mapping_start.anchor);
                    break;
                case YAML_SEQUENCE_END_EVENT:
                case YAML_MAPPING_END_EVENT:
                    close();
                    break;
                case YAML_DOCUMENT_END_EVENT:
                    // The first document is the file, and the next may only start a second one or end the
                    // stream: that is where stray text after a document shows ("[a, b]\nc: d").
                    if (events.next() == nullptr) throw parserFailure(events.parser(), text);
                    return finish();
                case YAML_STREAM_END_EVENT:
                    return finish();
                default:
                    break;
            }
        }
    }

private:
    static constexpr std::uint32_t kOpen = std::numeric_limits<std::uint32_t>::max();

    // A finished node, or a collection still open, as an alias would see it.
    struct Placed {
        std::uint32_t index = kOpen;
        std::uint32_t depth = 0;     // a collection is one more than its deepest child
        std::uint64_t expanded = 1;  // values below and itself, aliases written out
    };
    struct Open {
        YamlNode::Kind kind;
        int line;
        std::size_t firstChild;  // in pending_
        std::uint32_t depth;     // so far
        std::optional<std::uint32_t> anchor;  // in anchors_
        std::uint64_t expanded = 1;  // so far
    };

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

    static std::uint32_t checked(std::size_t n, int line) {
        if (n >= kOpen) throw ParseFailure{"a file too large to hold", line};
        return static_cast<std::uint32_t>(n);
    }

    std::uint32_t push(YamlNode::Kind kind, int line, std::uint32_t first, std::uint32_t count) {
        const std::uint32_t index = checked(parts_->nodes.size(), line);
        parts_->nodes.push_back({kind, static_cast<std::uint32_t>(line), first, count});
        return index;
    }

    // An anchor names the node it is on from here until the next anchor of the same name.
    std::optional<std::uint32_t> anchor(const yaml_char_t* name, Placed what) {
        if (name == nullptr) return std::nullopt;
        const auto at = static_cast<std::uint32_t>(anchors_.size());
        anchors_.push_back(what);
        names_.insert_or_assign(std::string(textOf(name)), at);
        return at;
    }

    void scalar(const yaml_event_t& e) {
        const auto& s = e.data.scalar;
        const int line = lineOf(e.start_mark);
        const std::string_view value = textOf(s.value, s.length);
        std::uint32_t index = 0;
        // Only an untagged plain scalar can mean nothing; quoted or tagged, "~" and "null" are texts.
        if (s.tag == nullptr && s.style == YAML_PLAIN_SCALAR_STYLE && isNullText(value)) {
            index = push(YamlNode::Kind::Null, line, 0, 0);
        } else {
            const std::uint32_t at = checked(parts_->text.size(), line);
            parts_->text += value;
            index = push(YamlNode::Kind::Scalar, line, at, checked(value.size(), line));
        }
        anchor(s.anchor, {index, 0, 1});
        place({index, 0, 1});
    }

    void alias(const yaml_event_t& e) {
        const int line = lineOf(e.start_mark);
        const auto named = names_.find(std::string(textOf(e.data.alias.anchor)));
        if (named == names_.end()) throw ParseFailure{"an alias of no anchor before it", line};
        const Placed target = anchors_[named->second];
        // One still open would make a loop.
        if (target.index == kOpen) throw ParseFailure{"an alias inside the node it names", line};
        place(target);
    }

    void open(YamlNode::Kind kind, const yaml_event_t& e, const yaml_char_t* name) {
        const int line = lineOf(e.start_mark);
        // Opened this deep, it ends too deep whatever it holds; no need to read on.
        if (open_.size() > YamlDocument::kMaxDepth) throw tooDeep(line);
        open_.push_back({kind, line, pending_.size(), 0, anchor(name, {})});
    }

    void close() {
        const Open o = open_.back();
        open_.pop_back();
        if (o.depth > YamlDocument::kMaxDepth) throw tooDeep(o.line);
        const std::size_t children = pending_.size() - o.firstChild;
        const std::uint32_t first = checked(parts_->items.size(), o.line);
        parts_->items.insert(parts_->items.end(), pending_.begin() + static_cast<std::ptrdiff_t>(o.firstChild),
                             pending_.end());
        pending_.resize(o.firstChild);
        const std::size_t count = o.kind == YamlNode::Kind::Map ? children / 2 : children;
        const Placed done{push(o.kind, o.line, first, checked(count, o.line)), o.depth, o.expanded};
        if (o.anchor) anchors_[*o.anchor] = done;
        place(done);
    }

    static ParseFailure tooDeep(int line) {
        return {"a nesting deeper than " + std::to_string(YamlDocument::kMaxDepth) + " levels", line};
    }

    // A finished node goes to the innermost open collection, or is the whole document.
    void place(Placed node) {
        if (open_.empty()) {
            root_ = node.index;
            hasRoot_ = true;
            return;
        }
        pending_.push_back(node.index);
        open_.back().depth = std::max(open_.back().depth, node.depth + 1);
        open_.back().expanded += node.expanded;
        if (open_.back().expanded > YamlDocument::kMostExpanded) {
            throw ParseFailure{"aliases that write out more than " + std::to_string(YamlDocument::kMostExpanded) +
                                   " values",
                               open_.back().line};
        }
    }

    struct Parts {
        std::vector<YamlDocument::Node> nodes;
        std::vector<std::uint32_t> items;
        std::string text;
    };
    std::shared_ptr<Parts> parts_ = std::make_shared<Parts>();
    std::vector<Open> open_;
    std::vector<std::uint32_t> pending_;  // finished children of the open collections, innermost last
    std::vector<Placed> anchors_;         // every anchor met, in file order
    std::unordered_map<std::string, std::uint32_t> names_;  // an anchor's name to its latest in anchors_
    bool hasRoot_ = false;
    std::uint32_t root_ = 0;
};

YamlParse parseYaml(std::string text) {
    YamlParse out;
    try {
        out.document = YamlBuilder().build(text);
    } catch (const ParseFailure& f) {
        out.error = f.problem;
        out.errorLine = f.line;
    }
    return out;
}

}  // namespace kq
