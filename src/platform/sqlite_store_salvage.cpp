#include "platform/sqlite_store_salvage.h"

#include "platform/file_write.h"
#include "platform/sqlite_store_files.h"
#include "platform/sqlite_store_generation.h"

#include <sqlite3.h>
#include <sqlite3recover.h>
#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <limits>
#include <optional>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

namespace kq {

namespace {

namespace fs = std::filesystem;

// One row read back: carried over when it is a text key with a 32-bit whole number, counted as dropped when not.
// A key met a second time (two copies of one page) keeps its first value.
void take(const Query& row, int keyColumn, int valueColumn, SalvagedRows& into) {
    const bool readable = keyColumn >= 0 && valueColumn >= 0 && row.type(keyColumn) == SQLITE_TEXT &&
                          row.type(valueColumn) == SQLITE_INTEGER;
    const std::int64_t value = readable ? row.integer(valueColumn) : 0;
    if (!readable || value < std::numeric_limits<std::int32_t>::min() ||
        value > std::numeric_limits<std::int32_t>::max() ||
        !into.values.emplace(row.bytes(keyColumn), static_cast<std::int32_t>(value)).second) {
        ++into.dropped;
    }
}

// What the recover extension wrote: the rows of `prefs`, when the schema still named it, and those of the pages
// that no table leads to any more (its lost-and-found tables, one cell a row, its fields as c0, c1, ...).
SalvagedRows readRecovered(sqlite3* out) {
    SalvagedRows rows;
    std::vector<std::string> lost;
    bool hasPrefs = false;
    for (Query tables(out, "SELECT name FROM sqlite_schema WHERE type = 'table'"); tables.next();) {
        const std::string name = tables.bytes(0);
        if (name == "prefs") hasPrefs = true;
        if (name.rfind("lost_and_found", 0) == 0) lost.push_back(name);
    }
    if (hasPrefs) {
        Query all(out, "SELECT * FROM prefs");
        const int key = all.column("key");
        const int value = all.column("value");
        while (all.next()) take(all, key, value, rows);
    }
    for (const std::string& name : lost) {
        Query cells(out, ("SELECT * FROM \"" + name + "\"").c_str());
        const int fields = cells.column("nfield");
        const int key = cells.column("c0");
        const int value = cells.column("c1");
        while (cells.next()) {
            if (fields >= 0 && cells.integer(fields) == 2) {
                take(cells, key, value, rows);
            } else {
                ++rows.dropped;
            }
        }
    }
    return rows;
}

// A file's bytes, whole, or why not.
std::optional<std::string> readWhole(const fs::path& file, std::string& error) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = errnoFailure("reading " + file.string());
        return std::nullopt;
    }
    std::string bytes;
    std::array<char, 65536> buffer{};
    for (;;) {
        const ssize_t n = ::read(fd, buffer.data(), buffer.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = errnoFailure("reading " + file.string());
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        bytes.append(buffer.data(), static_cast<std::size_t>(n));
    }
    ::close(fd);
    return bytes;
}

bool writeWhole(const fs::path& file, std::string_view bytes, std::string& error) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        error = errnoFailure("writing " + file.string());
        return false;
    }
    const bool written = writeAll(fd, bytes).empty();
    if (!written) error = errnoFailure("writing " + file.string());
    if (::close(fd) != 0 && written) {
        error = errnoFailure("writing " + file.string());
        return false;
    }
    return written;
}

// The recover extension keeps the header's two version bytes as it finds them, and SQLite refuses a file where
// either is past 2; on a first page of noise that would hide every row behind it.
void mendVersionBytes(std::string& file, bool withLog) {
    for (std::size_t at : {std::size_t{18}, std::size_t{19}}) {
        if (at < file.size() && file[at] != 1 && file[at] != 2) file[at] = withLog ? 2 : 1;
    }
}

// What went wrong is the machine's (a file that cannot be read or made), not the damaged file's.
bool machineTrouble(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_IOERR || primary == SQLITE_CANTOPEN || primary == SQLITE_NOMEM || primary == SQLITE_FULL;
}

struct Attempt {
    enum class Outcome { Read, AnotherLog, Failed } outcome = Outcome::Failed;
    SalvagedRows rows;
    std::string error;  // when it failed
};

Attempt readCopy(const fs::path& damaged, const fs::path& scratch, bool withLog) {
    Attempt attempt;
    removeDatabase(scratch);
    std::optional<std::string> file = readWhole(damaged, attempt.error);
    std::optional<std::string> log = withLog ? readWhole(withSuffix(damaged, "-wal"), attempt.error) : std::string();
    if (!file || !log) return attempt;
    const std::optional<std::uint32_t> inHeader = generationInHeader(std::string_view(*file).substr(0, 100));
    mendVersionBytes(*file, withLog);
    if (!writeWhole(scratch, *file, attempt.error) ||
        (withLog && !writeWhole(withSuffix(scratch, "-wal"), *log, attempt.error))) {
        removeDatabase(scratch);
        return attempt;
    }
    // The recovered rows go to a database in memory, which lives while this connection to it is open.
    char name[64];
    std::snprintf(name, sizeof name, "file:/kq-salvage-%p?vfs=memdb", static_cast<const void*>(&attempt));
    sqlite3* out = nullptr;
    sqlite3* in = nullptr;
    if (sqlite3_open_v2(name, &out, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_URI, nullptr) !=
            SQLITE_OK ||
        sqlite3_open_v2(scratch.c_str(), &in, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        attempt.error = sqlite3_errmsg(in != nullptr ? in : out);
    } else {
        // Its log read into memory, not through a shared index beside it; and the copy is thrown away unfolded.
        sqlite3_exec(in, "PRAGMA locking_mode = EXCLUSIVE", nullptr, nullptr, nullptr);
        sqlite3_db_config(in, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        attempt.outcome = Attempt::Outcome::Read;
        if (withLog) {
            // A damaged file's log is read only when it shows itself to be the file's: a foreign log would bring
            // rows the player never had, and at worst the store's own costs the last few sets.
            bool read = false;
            std::uint32_t withIt = 0;
            {
                Query version(in, "PRAGMA user_version");
                read = version.next();
                if (read) withIt = static_cast<std::uint32_t>(version.integer(0));
            }
            if (!read && machineTrouble(sqlite3_extended_errcode(in))) {
                attempt.outcome = Attempt::Outcome::Failed;
                attempt.error = sqlite3_errmsg(in);
            } else if (logOwner(inHeader, withIt) != LogOwner::Own) {
                attempt.outcome = Attempt::Outcome::AnotherLog;
            }
        }
        if (attempt.outcome == Attempt::Outcome::Read) {
            sqlite3_recover* recover = sqlite3_recover_init(in, "main", name);
            sqlite3_recover_config(recover, SQLITE_RECOVER_LOST_AND_FOUND, const_cast<char*>("lost_and_found"));
            sqlite3_recover_run(recover);
            // Whatever it reached before an error of the file's is in the output, and counts; one of the machine's
            // is tried again another time.
            const int code = sqlite3_recover_errcode(recover);
            if (machineTrouble(code)) {
                attempt.outcome = Attempt::Outcome::Failed;
                attempt.error = sqlite3_recover_errmsg(recover) != nullptr ? sqlite3_recover_errmsg(recover) : "";
            }
            sqlite3_recover_finish(recover);
            if (attempt.outcome == Attempt::Outcome::Read) attempt.rows = readRecovered(out);
        }
    }
    sqlite3_close(in);
    sqlite3_close(out);
    removeDatabase(scratch);
    return attempt;
}

}  // namespace

void removeDatabase(const fs::path& file) {
    std::error_code ignored;
    fs::remove(file, ignored);
    for (std::string_view suffix : kSideFiles) fs::remove(withSuffix(file, suffix), ignored);
}

std::string writeRows(const fs::path& file, const std::map<std::string, std::int32_t, std::less<>>& rows) {
    removeDatabase(file);
    sqlite3* db = nullptr;
    sqlite3_stmt* insert = nullptr;
    std::string error;
    auto run = [&db, &error](const char* sql) {
        if (error.empty() && sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) error = sqlite3_errmsg(db);
    };
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        error = db != nullptr ? sqlite3_errmsg(db) : "cannot open";
    }
    run("PRAGMA synchronous = FULL");
    run("BEGIN");
    run(kCreatePrefsTable);
    // Numbered from the start, so that any log it ever has can be told from another file's.
    run(generationPragma(nextGeneration(0)).c_str());
    if (error.empty() && sqlite3_prepare_v2(db, kUpsertPrefsRow, -1, &insert, nullptr) != SQLITE_OK) {
        error = sqlite3_errmsg(db);
    }
    for (auto it = rows.begin(); error.empty() && it != rows.end(); ++it) {
        sqlite3_bind_text(insert, 1, it->first.data(), static_cast<int>(it->first.size()), SQLITE_STATIC);
        sqlite3_bind_int(insert, 2, it->second);
        if (sqlite3_step(insert) != SQLITE_DONE) error = sqlite3_errmsg(db);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    run("COMMIT");
    if (sqlite3_close(db) != SQLITE_OK && error.empty()) error = "cannot close";
    if (!error.empty()) removeDatabase(file);
    return error;
}

std::optional<SalvagedRows> salvageRows(const fs::path& damaged, const fs::path& scratch, bool logIsAnother,
                                        std::string& error) {
    const bool tryLog = !logIsAnother && hasLog(damaged);
    Attempt withLog;
    if (tryLog) {
        withLog = readCopy(damaged, scratch, true);
        if (withLog.outcome == Attempt::Outcome::Failed) {
            error = withLog.error;
            return std::nullopt;
        }
    }
    Attempt alone = readCopy(damaged, scratch, false);
    if (alone.outcome == Attempt::Outcome::Failed) {
        error = alone.error;
        return std::nullopt;
    }
    // The store never removes a row, so its own log can only add rows or change values: one that leaves fewer
    // than the file alone belongs to some other file.
    if (tryLog && withLog.outcome == Attempt::Outcome::Read && withLog.rows.values.size() >= alone.rows.values.size()) {
        return std::move(withLog.rows);
    }
    return std::move(alone.rows);
}

}  // namespace kq
