/*
 * Compares the number in a file's raw header with the one read through its log to judge whose log
 * it is. The header is parsed without SQLite, so the log cannot colour it.
 */
#include "platform/sqlite_store_generation.h"

#include <sqlite3.h>

#include <array>
#include <fstream>

namespace kq {

std::optional<std::uint32_t> generationInHeader(std::string_view header) {
    // The explicit length keeps the closing NUL, which is part of the 16 bytes compared.
    static constexpr std::string_view kMagic{"SQLite format 3\0", 16};
    if (header.empty()) return 0;
    if (header.size() < 100 || header.substr(0, kMagic.size()) != kMagic) return std::nullopt;
    const auto byte = [&](std::size_t at) { return std::uint32_t{static_cast<unsigned char>(header[at])}; };
    // Big-endian: bytes 0, 0, 1, 2 give 258.
    return byte(60) << 24 | byte(61) << 16 | byte(62) << 8 | byte(63);
}

std::optional<std::uint32_t> generationInHeader(const std::filesystem::path& file) {
    std::array<char, 100> header{};
    std::ifstream in(file, std::ios::binary);
    if (!in) return 0;  // unread, it cannot tell
    in.read(header.data(), header.size());
    return generationInHeader(std::string_view(header.data(), static_cast<std::size_t>(in.gcount())));
}

std::uint32_t nextGeneration(std::uint32_t generation) {
    if (generation == 0) {
        sqlite3_randomness(sizeof generation, &generation);
    } else {
        ++generation;
    }
    // 4294967295 wraps to 0 and becomes 1, since 0 means unnumbered.
    return generation == 0 ? 1 : generation;
}

std::string generationPragma(std::uint32_t generation) {
    return "PRAGMA user_version = " + std::to_string(static_cast<std::int32_t>(generation));
}

LogOwner logOwner(std::optional<std::uint32_t> inHeader, std::uint32_t withLog) {
    if (!inHeader) return LogOwner::Another;
    if (*inHeader == 0) return LogOwner::Unknown;
    // With 7 in the header, 7 or 8 is its own and 9 another's.
    return withLog == *inHeader || withLog == nextGeneration(*inHeader) ? LogOwner::Own : LogOwner::Another;
}

}  // namespace kq
