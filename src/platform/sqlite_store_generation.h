#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace kq {

// Telling a progress file's own log from another file's. The store numbers each log it starts: the first commit
// of a log sets the file's user version (on its first page) to the next number, and a checkpoint brings that page
// into the file before the log starts again. So a log written over a file carries the file's number or the
// next; another file's log carries a number of its own (each file's first is drawn at random).
enum class LogOwner { Own, Another, Unknown };

// The user version in the file's own header (its first 100 bytes), as it stands without its log: 0 for an empty
// file (a new one, all in its log still), nothing for bytes that are no header at all.
std::optional<std::uint32_t> generationInHeader(std::string_view header);
std::optional<std::uint32_t> generationInHeader(const std::filesystem::path& file);

// The number after `generation`; for a file without one yet (0), a random one. Never 0.
std::uint32_t nextGeneration(std::uint32_t generation);

// The statement that sets the file's number. SQLite keeps it as a signed 32-bit number, and takes nothing past one.
std::string generationPragma(std::uint32_t generation);

// Whose log it is, from the file's header and the user version read with the log. A file without a number
// (new, or written by an older version of the game) cannot tell, and neither can a log without a first page; a
// log beside bytes that are no database is not theirs.
LogOwner logOwner(std::optional<std::uint32_t> inHeader, std::uint32_t withLog);

}  // namespace kq
