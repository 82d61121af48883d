#include "platform/scene_bake.h"

#include <xxhash.h>

#include <algorithm>
#include <fstream>
#include <optional>

namespace kq {

namespace {

// The layout, all numbers little-endian:
//   "KQBAKED\n", u32 version, u64 hash of everything after it,
//   u32 number of sources, and for each: u32 length and bytes of its name, u64 size, u64 hash, u32 root,
//   u32 number of nodes and each node (u8 kind, u32 line, u32 first, u32 count), u32 number of items and each
//   (u32), u32 length and bytes of the text.
constexpr std::string_view kMagic = "KQBAKED\n";
constexpr std::size_t kHeader = 8 + 4 + 8;
constexpr std::size_t kNodeBytes = 1 + 4 + 4 + 4;
// Far above any content of ours; a bigger file is not a bake, and is not worth reading to find out.
constexpr std::uintmax_t kMaxFile = 64u << 20;

void putU32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFFu));
}
void putU64(std::string& out, std::uint64_t v) {
    for (int i = 0; i < 8; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFFu));
}
void putSized(std::string& out, std::string_view bytes) {
    putU32(out, static_cast<std::uint32_t>(bytes.size()));
    out.append(bytes);
}

// Reads from the bytes it is given and never past them: every read says whether it could.
class Cursor {
public:
    explicit Cursor(std::string_view bytes) : bytes_(bytes) {}

    std::size_t left() const { return bytes_.size() - at_; }

    bool u8(std::uint8_t& v) {
        if (left() < 1) return false;
        v = static_cast<std::uint8_t>(bytes_[at_++]);
        return true;
    }
    bool u32(std::uint32_t& v) {
        std::uint64_t w = 0;
        if (!little(4, w)) return false;
        v = static_cast<std::uint32_t>(w);
        return true;
    }
    bool u64(std::uint64_t& v) { return little(8, v); }
    bool bytes(std::size_t n, std::string_view& out) {
        if (left() < n) return false;
        out = bytes_.substr(at_, n);
        at_ += n;
        return true;
    }
    bool sized(std::string_view& out) {
        std::uint32_t n = 0;
        return u32(n) && bytes(n, out);
    }
    // A count of things of `each` bytes that the rest of the file could hold: so a damaged count never makes
    // a huge allocation.
    bool count(std::size_t each, std::uint32_t& n) { return u32(n) && std::uint64_t{n} * each <= left(); }

private:
    bool little(std::size_t n, std::uint64_t& v) {
        if (left() < n) return false;
        v = 0;
        for (std::size_t i = 0; i < n; ++i) v |= std::uint64_t{static_cast<unsigned char>(bytes_[at_ + i])} << (8 * i);
        at_ += n;
        return true;
    }

    std::string_view bytes_;
    std::size_t at_ = 0;
};

std::optional<std::string> readFile(const std::filesystem::path& path, std::uintmax_t expected) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes(static_cast<std::size_t>(expected), '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (static_cast<std::uintmax_t>(in.gcount()) != expected || in.peek() != std::char_traits<char>::eof()) {
        return std::nullopt;  // changed under us
    }
    return bytes;
}

// Names a bake may give: a path inside the content folder, nothing that climbs out of it.
bool insideFolder(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.find('\0') != std::string_view::npos) return false;
    for (const auto& part : std::filesystem::path(name)) {
        if (part == "..") return false;
    }
    return true;
}

}  // namespace

std::uint64_t SceneBake::hash(std::string_view bytes) { return XXH3_64bits(bytes.data(), bytes.size()); }

std::string SceneBake::encode(const std::vector<Source>& sources, std::uint32_t version) {
    std::vector<const Source*> sorted;
    for (const auto& s : sources) sorted.push_back(&s);
    std::sort(sorted.begin(), sorted.end(), [](const Source* a, const Source* b) { return a->name < b->name; });
    std::string body;
    putU32(body, static_cast<std::uint32_t>(sorted.size()));
    for (const Source* s : sorted) {
        const YamlDocument& d = *s->document;
        putSized(body, s->name);
        putU64(body, s->size);
        putU64(body, s->hash);
        putU32(body, d.rootIndex());
        putU32(body, static_cast<std::uint32_t>(d.nodes().size()));
        for (const auto& n : d.nodes()) {
            body.push_back(static_cast<char>(n.kind));
            putU32(body, n.line);
            putU32(body, n.first);
            putU32(body, n.count);
        }
        putU32(body, static_cast<std::uint32_t>(d.items().size()));
        for (std::uint32_t item : d.items()) putU32(body, item);
        putSized(body, d.text());
    }
    std::string out(kMagic);
    putU32(out, version);
    putU64(out, hash(body));
    return out + body;
}

std::shared_ptr<const SceneBake> SceneBake::decode(std::string_view bytes) {
    Cursor head(bytes);
    std::string_view magic;
    std::uint32_t version = 0;
    std::uint64_t bodyHash = 0;
    if (!head.bytes(kMagic.size(), magic) || magic != kMagic || !head.u32(version) || version != kVersion ||
        !head.u64(bodyHash)) {
        return nullptr;
    }
    const std::string_view body = bytes.substr(kHeader);
    if (hash(body) != bodyHash) return nullptr;

    Cursor in(body);
    auto bake = std::make_shared<SceneBake>();
    std::uint32_t sourceCount = 0;
    if (!in.count(1, sourceCount)) return nullptr;
    for (std::uint32_t i = 0; i < sourceCount; ++i) {
        Source s;
        std::string_view name;
        std::uint32_t root = 0;
        std::uint32_t nodeCount = 0;
        if (!in.sized(name) || !insideFolder(name) || !in.u64(s.size) || !in.u64(s.hash) || !in.u32(root) ||
            !in.count(kNodeBytes, nodeCount)) {
            return nullptr;
        }
        s.name = std::string(name);
        // Sorted and unique, so that find() can search them.
        if (!bake->sources_.empty() && !(bake->sources_.back().name < s.name)) return nullptr;
        std::vector<YamlDocument::Node> nodes(nodeCount);
        for (auto& n : nodes) {
            std::uint8_t kind = 0;
            if (!in.u8(kind) || !in.u32(n.line) || !in.u32(n.first) || !in.u32(n.count)) return nullptr;
            n.kind = static_cast<YamlNode::Kind>(kind);  // assemble() turns away a kind it does not know
        }
        std::uint32_t itemCount = 0;
        if (!in.count(4, itemCount)) return nullptr;
        std::vector<std::uint32_t> items(itemCount);
        for (auto& item : items) {
            if (!in.u32(item)) return nullptr;
        }
        std::string_view text;
        if (!in.sized(text)) return nullptr;
        auto doc = YamlDocument::assemble(std::move(nodes), std::move(items), std::string(text), root);
        if (!doc) return nullptr;
        s.document = std::make_shared<const YamlDocument>(std::move(*doc));
        bake->sources_.push_back(std::move(s));
    }
    if (in.left() != 0) return nullptr;
    return bake;
}

std::shared_ptr<const YamlDocument> SceneBake::find(std::string_view name) const {
    auto it = std::lower_bound(sources_.begin(), sources_.end(), name,
                               [](const Source& s, std::string_view n) { return s.name < n; });
    return it != sources_.end() && it->name == name ? it->document : nullptr;
}

std::shared_ptr<const SceneBake> SceneBake::open(const std::filesystem::path& dataDir) {
    std::error_code ec;
    const std::filesystem::path file = dataDir / kFileName;
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec || size > kMaxFile) return nullptr;
    const std::optional<std::string> bytes = readFile(file, size);
    if (!bytes) return nullptr;
    std::shared_ptr<const SceneBake> bake = decode(*bytes);
    if (bake == nullptr) return nullptr;
    for (const auto& s : bake->sources()) {
        const std::filesystem::path source = dataDir / s.name;
        if (std::filesystem::file_size(source, ec) != s.size || ec) return nullptr;
        const std::optional<std::string> text = readFile(source, s.size);
        if (!text || hash(*text) != s.hash) return nullptr;
    }
    return bake;
}

std::string SceneBake::write(const std::filesystem::path& dataDir, std::vector<std::string>& leftOut) {
    namespace fs = std::filesystem;
    std::vector<Source> sources;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(dataDir, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->path().extension() != ".yaml" || !it->is_regular_file(ec)) continue;
        Source s;
        s.name = it->path().lexically_relative(dataDir).generic_string();
        const std::uintmax_t size = it->file_size(ec);
        const std::optional<std::string> text = ec ? std::nullopt : readFile(it->path(), size);
        if (!text) return "cannot read " + it->path().string();
        s.size = text->size();
        s.hash = hash(*text);
        YamlParse parse = parseYaml(*text);
        if (!parse.document) {
            leftOut.push_back(s.name + ":" + std::to_string(parse.errorLine) + ": " + parse.error);
            continue;
        }
        s.document = std::make_shared<const YamlDocument>(std::move(*parse.document));
        sources.push_back(std::move(s));
    }
    if (ec) return "cannot list " + dataDir.string() + ": " + ec.message();

    // Written aside and moved into place, so a reader never sees half a bake.
    const fs::path target = dataDir / kFileName;
    const fs::path part = dataDir / (std::string(kFileName) + ".part");
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        const std::string bytes = encode(sources);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out.flush()) return "cannot write " + part.string();
    }
    fs::rename(part, target, ec);
    if (ec) return "cannot write " + target.string() + ": " + ec.message();
    return {};
}

}  // namespace kq
