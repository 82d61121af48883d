#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace kq {

// The store's one table. STRICT and WITHOUT ROWID: the key is the table's only index, so the quick check at
// open sees all of it.
inline constexpr const char* kCreatePrefsTable =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT NOT NULL PRIMARY KEY, value INTEGER NOT NULL) STRICT, WITHOUT ROWID";
inline constexpr const char* kUpsertPrefsRow =
    "INSERT INTO prefs (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET value = excluded.value";

// What could still be read out of a damaged preferences file.
struct SalvagedRows {
    std::map<std::string, std::int32_t, std::less<>> values;  // every row with a text key and a 32-bit value
    int dropped = 0;                                           // rows that were read but are not such a row
};

// Reads the rows of the `prefs` table of a damaged file through SQLite's recover extension, which also finds
// the rows of pages no table leads to any more (a damaged first page loses the schema, not the rows). It works
// on a scratch copy at `scratch`, removed afterwards, so the damaged file stays as it was found. The "-wal"
// beside it is read too where it shows itself to be the file's own (unless `logIsAnother`), and left out where
// the file reads better without it. A file with nothing readable gives no rows; nothing at all (and `error`
// says why) when a read or a write of the machine's failed, so that a later start tries again. Never throws.
std::optional<SalvagedRows> salvageRows(const std::filesystem::path& damaged, const std::filesystem::path& scratch,
                                        bool logIsAnother, std::string& error);

// Writes a new preferences file holding `rows`, committed and synced, and closed so it is one file with
// nothing beside it. Whatever was at that name (and beside it) before is removed first, and what was made is
// removed again on failure. Returns an empty string, or what went wrong.
std::string writeRows(const std::filesystem::path& file, const std::map<std::string, std::int32_t, std::less<>>& rows);

// Removes a database file and the files SQLite keeps beside it.
void removeDatabase(const std::filesystem::path& file);

}  // namespace kq
