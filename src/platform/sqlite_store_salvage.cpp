/*
 * Rescues rows from a damaged preferences database and writes rows out as a new one. Salvage works
 * on a scratch copy: the rows are scanned forward, then backward if that stops early, and an
 * attempt that is not clean is repeated without the log beside the file. Results travel in an
 * Attempt, whose clean flag and row count decide which of the two is kept. Writing puts all rows
 * in one transaction and removes the file if any step fails.
 */
#include "platform/sqlite_store_salvage.h"

#include <sqlite3.h>

#include <limits>
#include <set>
#include <system_error>
#include <utility>

namespace kq {

namespace {

namespace fs = std::filesystem;

// Appends to the name itself, so "p.db" with "-wal" gives "p.db-wal"; operator/ would make a child
// path instead.
fs::path withSuffix(const fs::path& file, const char* suffix) {
    fs::path result = file;
    result += suffix;
    return result;
}

struct Attempt {
    SalvagedRows rows;
    bool clean = false;  // every scan ran to its end and the file passed its check
};

// Reads rows one way round until the first error; returns whether it reached the end.
bool scan(sqlite3* db, const char* sql, Attempt& into, std::set<std::pair<int, std::string>>& seen) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) {
        sqlite3_finalize(statement);
        return false;
    }
    int code = SQLITE_ROW;
    while ((code = sqlite3_step(statement)) == SQLITE_ROW) {
        // The type must be read before the blob, because fetching an integer key as bytes converts
        // it to text. It is also part of the `seen` entry, so integer 1 and text "1" count as two
        // rows.
        const int keyType = sqlite3_column_type(statement, 0);
        const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement, 0));
        const std::string key(bytes != nullptr ? bytes : "", static_cast<std::size_t>(sqlite3_column_bytes(statement, 0)));
        // Each row counts once, though both directions of a scan may meet it.
        if (!seen.emplace(keyType, key).second) continue;
        // The type is asked before the value: reading it as a number may convert it.
        const int valueType = sqlite3_column_type(statement, 1);
        // Read as 64 bits so that the range test sees the stored number: 2147483648 is dropped
        // here, where a 32-bit read would have wrapped it.
        const std::int64_t value = sqlite3_column_int64(statement, 1);
        const bool readable = keyType == SQLITE_TEXT && valueType == SQLITE_INTEGER &&
                              value >= std::numeric_limits<std::int32_t>::min() &&
                              value <= std::numeric_limits<std::int32_t>::max();
        if (readable) {
            into.rows.values[key] = static_cast<std::int32_t>(value);
        } else {
            ++into.rows.dropped;
        }
    }
    sqlite3_finalize(statement);
    return code == SQLITE_DONE;
}

Attempt readCopy(const fs::path& damaged, const fs::path& scratch, bool withLog) {
    Attempt attempt;
    // copy_file refuses to overwrite, so leftovers at the scratch name would make the copy fail.
    removeDatabase(scratch);
    std::error_code failed;
    fs::copy_file(damaged, scratch, failed);
    const fs::path log = withSuffix(damaged, "-wal");
    if (!failed && withLog) fs::copy_file(log, withSuffix(scratch, "-wal"), failed);
    // A log that cannot be copied also ends the attempt, empty and not clean, which leads
    // salvageRows to try without it.
    if (failed) {
        removeDatabase(scratch);
        return attempt;
    }
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(scratch.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        std::set<std::pair<int, std::string>> seen;
        // A damaged page stops a scan; going round the other way reaches the rows behind it.
        bool clean = scan(db, "SELECT key, value FROM prefs", attempt, seen);
        // A table created WITHOUT ROWID has no rowid column, so preparing this query fails and the
        // scan by key takes over. `clean` stays false even if a backward scan finishes.
        if (!clean && !scan(db, "SELECT key, value FROM prefs ORDER BY rowid DESC", attempt, seen)) {
            scan(db, "SELECT key, value FROM prefs ORDER BY key DESC", attempt, seen);
        }
        if (clean) {
            sqlite3_stmt* check = nullptr;
            clean = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr) == SQLITE_OK &&
                    sqlite3_step(check) == SQLITE_ROW &&
                    std::string(reinterpret_cast<const char*>(sqlite3_column_text(check, 0))) == "ok";
            sqlite3_finalize(check);
        }
        attempt.clean = clean;
    }
    sqlite3_close(db);
    removeDatabase(scratch);
    return attempt;
}

}  // namespace

void removeDatabase(const fs::path& file) {
    std::error_code ignored;
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) fs::remove(withSuffix(file, suffix), ignored);
}

std::string writeRows(const fs::path& file, const std::map<std::string, std::int32_t, std::less<>>& rows) {
    removeDatabase(file);
    sqlite3* db = nullptr;
    sqlite3_stmt* insert = nullptr;
    std::string error;
    // Does nothing once an error is set, so the first failure is the one reported and COMMIT is
    // skipped after it; closing then rolls the transaction back.
    auto run = [&db, &error](const char* sql) {
        if (error.empty() && sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) error = sqlite3_errmsg(db);
    };
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        error = db != nullptr ? sqlite3_errmsg(db) : "cannot open";
    }
    run("PRAGMA synchronous = FULL");
    run(kCreatePrefsTable);
    run("BEGIN");
    if (error.empty() && sqlite3_prepare_v2(db, kUpsertPrefsRow, -1, &insert, nullptr) != SQLITE_OK) {
        error = sqlite3_errmsg(db);
    }
    for (auto it = rows.begin(); error.empty() && it != rows.end(); ++it) {
        // SQLITE_STATIC makes no copy, which works because the map keeps its keys unchanged
        // throughout the loop.
        sqlite3_bind_text(insert, 1, it->first.data(), static_cast<int>(it->first.size()), SQLITE_STATIC);
        sqlite3_bind_int(insert, 2, it->second);
        if (sqlite3_step(insert) != SQLITE_DONE) error = sqlite3_errmsg(db);
        sqlite3_reset(insert);
    }
    // Finalized before closing, since sqlite3_close refuses while a statement is still open.
    sqlite3_finalize(insert);
    run("COMMIT");
    if (sqlite3_close(db) != SQLITE_OK && error.empty()) error = "cannot close";
    if (!error.empty()) removeDatabase(file);
    return error;
}

SalvagedRows salvageRows(const fs::path& damaged, const fs::path& scratch) {
    std::error_code ignored;
    const bool hasLog = fs::exists(withSuffix(damaged, "-wal"), ignored);
    Attempt best = readCopy(damaged, scratch, hasLog);
    // The log usually holds the latest sets; one left by another file brings in pages that are not ours.
    if (hasLog && !best.clean) {
        Attempt alone = readCopy(damaged, scratch, false);
        // A clean read wins even with fewer rows; otherwise a tie, say 40 rows each, keeps the
        // attempt that used the log.
        if (alone.clean || alone.rows.values.size() > best.rows.values.size()) best = std::move(alone);
    }
    return std::move(best.rows);
}

}  // namespace kq
