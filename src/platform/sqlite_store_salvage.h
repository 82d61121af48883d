#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

namespace kq {

// What could still be read out of a damaged preferences file.
struct SalvagedRows {
    std::map<std::string, std::int32_t, std::less<>> values;  // every row with a text key and a 32-bit value
    int dropped = 0;                                           // rows that were read but are not such a row
};

// Reads the rows of the `prefs` table of a damaged file (with its "-wal" beside it, when there is one),
// working on a scratch copy at `scratch` so the damaged file stays as it was found; the scratch copy is
// removed afterwards. A log that does not fit the file is tried and, if the file reads better without
// it, left out. Never throws; a file with nothing readable gives no rows.
SalvagedRows salvageRows(const std::filesystem::path& damaged, const std::filesystem::path& scratch);

}  // namespace kq
