#include "platform/scene_bake.h"

#include <xxhash.h>

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstring>
#include <fstream>
#include <new>
#include <optional>
#include <type_traits>

namespace kq {

namespace {

using Node = YamlDocument::Node;

// The layout, all numbers little-endian:
//   "KQBAKED\n", u32 version, u64 hash of everything after it,
//   u32 number of sources, and for each:
//     u32 length and bytes of its name, padded to 4 bytes; u64 size; u64 hash;
//     u32 root, u32 number of nodes, u32 number of items, u32 length of the text;
//     the nodes (16 bytes each: u8 kind, three zero bytes, u32 line, u32 first, u32 count); the items (u32 each);
//     the text, padded to 4 bytes.
// The node and item arrays are the documents' own: read back, a bake's documents are views into its bytes.
constexpr std::string_view kMagic = "KQBAKED\n";
constexpr std::size_t kHeader = 8 + 4 + 8;
// Far above any content of ours; a bigger file is not a bake, and is not worth reading to find out.
constexpr std::uintmax_t kMaxFile = 64u << 20;

static_assert(sizeof(Node) == 16 && alignof(Node) <= 4 && offsetof(Node, kind) == 0 && offsetof(Node, line) == 4 &&
              offsetof(Node, first) == 8 && offsetof(Node, count) == 12 && std::is_trivially_copyable_v<Node>);
// On a big-endian machine the arrays cannot be used as they lie, so no bake is ever used there.
constexpr bool kArraysAsTheyLie = std::endian::native == std::endian::little;

void putU32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFFu));
}
void putU64(std::string& out, std::uint64_t v) {
    for (int i = 0; i < 8; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFFu));
}
void putPadded(std::string& out, std::string_view bytes) {
    out.append(bytes);
    out.append((4 - bytes.size() % 4) % 4, '\0');
}

}  // namespace

// A bake's bytes, read whole into memory aligned for any array the layout holds.
struct SceneBake::Bytes {
    std::unique_ptr<std::byte[]> bytes;
    std::size_t size = 0;
};

namespace {

using Bytes = SceneBake::Bytes;

// Reads a file of `size` bytes (as its size said a moment ago) into `into`; false if it is not that any more.
bool readExactly(const std::filesystem::path& path, std::size_t size, char* into) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    in.read(into, static_cast<std::streamsize>(size));
    return static_cast<std::size_t>(in.gcount()) == size && in.peek() == std::char_traits<char>::eof();
}

std::optional<std::string> readFile(const std::filesystem::path& path, std::uintmax_t size) {
    std::string bytes(static_cast<std::size_t>(size), '\0');
    if (!readExactly(path, bytes.size(), bytes.data())) return std::nullopt;
    return bytes;
}

// Reads from the bytes it is given and never past them: every read says whether it could.
class Cursor {
public:
    Cursor(const std::byte* bytes, std::size_t size, std::size_t at) : bytes_(bytes), size_(size), at_(at) {}

    std::size_t left() const { return size_ - at_; }

    bool u32(std::uint32_t& v) {
        std::uint64_t w = 0;
        if (!little(4, w)) return false;
        v = static_cast<std::uint32_t>(w);
        return true;
    }
    bool u64(std::uint64_t& v) { return little(8, v); }
    // `n` bytes and the padding after them.
    bool padded(std::size_t n, std::string_view& out) {
        const std::size_t whole = n + (4 - n % 4) % 4;
        if (n > left() || whole > left()) return false;
        out = std::string_view(reinterpret_cast<const char*>(bytes_ + at_), n);
        at_ += whole;
        return true;
    }
    // `n` things of type T, lying at this point of the bytes.
    template <class T>
    bool array(std::size_t n, std::span<const T>& out) {
        if (n > left() / sizeof(T) || at_ % alignof(T) != 0) return false;
        out = std::span<const T>(std::launder(static_cast<const T*>(static_cast<const void*>(bytes_ + at_))), n);
        at_ += n * sizeof(T);
        return true;
    }

private:
    bool little(std::size_t n, std::uint64_t& v) {
        if (left() < n) return false;
        v = 0;
        for (std::size_t i = 0; i < n; ++i) v |= std::uint64_t{std::to_integer<unsigned char>(bytes_[at_ + i])} << (8 * i);
        at_ += n;
        return true;
    }

    const std::byte* bytes_;
    std::size_t size_;
    std::size_t at_;
};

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
        putU32(body, static_cast<std::uint32_t>(s->name.size()));
        putPadded(body, s->name);
        putU64(body, s->size);
        putU64(body, s->hash);
        putU32(body, d.rootIndex());
        putU32(body, static_cast<std::uint32_t>(d.nodes().size()));
        putU32(body, static_cast<std::uint32_t>(d.items().size()));
        putU32(body, static_cast<std::uint32_t>(d.text().size()));
        for (const auto& n : d.nodes()) {
            putU32(body, static_cast<std::uint32_t>(n.kind));  // the kind's byte, then three zero bytes
            putU32(body, n.line);
            putU32(body, n.first);
            putU32(body, n.count);
        }
        for (std::uint32_t item : d.items()) putU32(body, item);
        putPadded(body, d.text());
    }
    std::string out(kMagic);
    putU32(out, version);
    putU64(out, hash(body));
    return out + body;
}

std::shared_ptr<const SceneBake> SceneBake::decode(std::string_view bytes) {
    auto b = std::make_shared<Bytes>();
    b->size = bytes.size();
    b->bytes = std::make_unique_for_overwrite<std::byte[]>(b->size);
    std::memcpy(b->bytes.get(), bytes.data(), bytes.size());
    return decodeBytes(std::move(b));
}

std::shared_ptr<const SceneBake> SceneBake::decodeBytes(std::shared_ptr<const Bytes> storage) {
    if constexpr (!kArraysAsTheyLie) return nullptr;
    const Bytes& b = *storage;
    const std::string_view all(reinterpret_cast<const char*>(b.bytes.get()), b.size);
    Cursor head(b.bytes.get(), b.size, kMagic.size());
    std::uint32_t version = 0;
    std::uint64_t bodyHash = 0;
    if (all.substr(0, kMagic.size()) != kMagic || !head.u32(version) || version != kVersion || !head.u64(bodyHash) ||
        hash(all.substr(kHeader)) != bodyHash) {
        return nullptr;
    }

    Cursor in(b.bytes.get(), b.size, kHeader);
    auto bake = std::make_shared<SceneBake>();
    std::uint32_t sourceCount = 0;
    if (!in.u32(sourceCount)) return nullptr;
    for (std::uint32_t i = 0; i < sourceCount; ++i) {
        Source s;
        std::uint32_t nameLength = 0;
        std::string_view name;
        std::uint32_t root = 0;
        std::uint32_t nodeCount = 0;
        std::uint32_t itemCount = 0;
        std::uint32_t textLength = 0;
        std::span<const Node> nodes;
        std::span<const std::uint32_t> items;
        std::string_view text;
        if (!in.u32(nameLength) || !in.padded(nameLength, name) || !insideFolder(name) || !in.u64(s.size) ||
            !in.u64(s.hash) || !in.u32(root) || !in.u32(nodeCount) || !in.u32(itemCount) || !in.u32(textLength) ||
            !in.array(nodeCount, nodes) || !in.array(itemCount, items) || !in.padded(textLength, text)) {
            return nullptr;
        }
        s.name = std::string(name);
        // Sorted and unique, so that find() can search them.
        if (!bake->sources_.empty() && !(bake->sources_.back().name < s.name)) return nullptr;
        auto doc = YamlDocument::assemble(nodes, items, text, root, storage);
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
    auto bytes = std::make_shared<Bytes>();
    bytes->size = static_cast<std::size_t>(size);
    bytes->bytes = std::make_unique_for_overwrite<std::byte[]>(bytes->size);
    if (!readExactly(file, bytes->size, reinterpret_cast<char*>(bytes->bytes.get()))) return nullptr;
    std::shared_ptr<const SceneBake> bake = decodeBytes(std::move(bytes));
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
