#include "platform/sqlite_store.h"

#include <sqlite3.h>

#include <limits>
#include <system_error>
#include <utility>

namespace kq {

namespace {

// Only one game runs at a time; a lock held longer than this is someone else's problem, not a reason
// to freeze a frame.
constexpr int kBusyWaitMs = 200;

const char* const kCreateTable =
    "CREATE TABLE IF NOT EXISTS preferences ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " value INTEGER NOT NULL CHECK (value BETWEEN -2147483648 AND 2147483647)"
    ") STRICT, WITHOUT ROWID";

const char* const kUpsert =
    "INSERT INTO preferences (key, value) VALUES (?1, ?2)"
    " ON CONFLICT (key) DO UPDATE SET value = excluded.value";

bool isDamage(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

std::filesystem::path withSuffix(const std::filesystem::path& path, const std::string& suffix) {
    std::filesystem::path result = path;
    result += suffix;
    return result;
}

}  // namespace

void SqliteStore::CloseDb::operator()(sqlite3* db) const { sqlite3_close(db); }

void SqliteStore::FinalizeStatement::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

SqliteStore::SqliteStore(std::filesystem::path file, Log& log) : file_(std::move(file)), log_(log) {
    std::string why;
    switch (openFile(why)) {
    case OpenResult::opened:
        break;
    case OpenResult::damaged:
        recover(why);
        break;
    case OpenResult::unavailable:
        giveUp(why);
        break;
    }
}

SqliteStore::~SqliteStore() = default;

std::int32_t SqliteStore::get(std::string_view key) {
    auto it = values_.find(key);
    return it == values_.end() ? 0 : it->second;
}

void SqliteStore::set(std::string_view key, std::int32_t value) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        it = values_.emplace(std::string(key), value).first;
    } else {
        it->second = value;
    }
    if (!db_) return;
    pending_.insert(it->first);

    std::string why;
    const int code = writePending(why);
    if (code == SQLITE_OK) {
        if (failing_) log_.line("store: " + file_.string() + " takes saves again");
        failing_ = false;
        return;
    }
    if (isDamage(code)) {
        recover(why);
        return;
    }
    if (!failing_) {
        log_.line("store: could not save to " + file_.string() + " (" + why +
                  "); keeping changes until it works again");
    }
    failing_ = true;
}

SqliteStore::OpenResult SqliteStore::openFile(std::string& why) {
    std::error_code ec;
    if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);
    if (ec) {
        why = "cannot make folder " + file_.parent_path().string() + ": " + ec.message();
        return OpenResult::unavailable;
    }

    sqlite3* raw = nullptr;
    int code = sqlite3_open_v2(file_.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    db_.reset(raw);  // a failed open still hands back a handle that must be closed
    if (code != SQLITE_OK) return failure(code, why);
    sqlite3_extended_result_codes(db_.get(), 1);
    sqlite3_busy_timeout(db_.get(), kBusyWaitMs);

    // A rollback journal with full syncs: each set is on disk when the commit returns, and between
    // sets the store is a single file.
    if ((code = exec("PRAGMA journal_mode = DELETE")) != SQLITE_OK) return failure(code, why);
    if ((code = exec("PRAGMA synchronous = FULL")) != SQLITE_OK) return failure(code, why);

    OpenResult result = checkLayout(why);
    if (result != OpenResult::opened) return result;
    // Rows are read before the check so a damaged file still gives up what it can.
    result = loadValues(why);
    if (result != OpenResult::opened) return result;
    result = quickCheck(why);
    if (result != OpenResult::opened) return result;

    upsert_ = prepare(kUpsert, code);
    if (code != SQLITE_OK) return failure(code, why);
    return OpenResult::opened;
}

SqliteStore::OpenResult SqliteStore::checkLayout(std::string& why) {
    int code = SQLITE_OK;
    Statement info = prepare("PRAGMA table_info(preferences)", code);
    if (code != SQLITE_OK) return failure(code, why);

    int columns = 0;
    bool keyIsPrimary = false;
    bool hasValue = false;
    while ((code = sqlite3_step(info.get())) == SQLITE_ROW) {
        ++columns;
        const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(info.get(), 1));
        const std::string_view column = name ? name : "";
        if (column == "key") keyIsPrimary = sqlite3_column_int(info.get(), 5) == 1;
        if (column == "value") hasValue = true;
    }
    if (code != SQLITE_DONE) return failure(code, why);

    if (columns == 0) {
        code = exec(kCreateTable);
        return code == SQLITE_OK ? OpenResult::opened : failure(code, why);
    }
    if (columns != 2 || !keyIsPrimary || !hasValue) {
        why = "its table is not laid out as ours";
        return OpenResult::damaged;
    }
    return OpenResult::opened;
}

SqliteStore::OpenResult SqliteStore::loadValues(std::string& why) {
    int code = SQLITE_OK;
    Statement select = prepare("SELECT key, value FROM preferences", code);
    if (code != SQLITE_OK) return failure(code, why);

    while ((code = sqlite3_step(select.get())) == SQLITE_ROW) {
        sqlite3_stmt* row = select.get();
        if (sqlite3_column_type(row, 0) != SQLITE_TEXT) continue;
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
        std::string key(text, static_cast<std::size_t>(sqlite3_column_bytes(row, 0)));

        const sqlite3_int64 value = sqlite3_column_int64(row, 1);
        if (sqlite3_column_type(row, 1) != SQLITE_INTEGER || value < std::numeric_limits<std::int32_t>::min() ||
            value > std::numeric_limits<std::int32_t>::max()) {
            log_.line("store: ignoring the value under \"" + key + "\", it is not a 32-bit integer");
            continue;
        }
        values_[std::move(key)] = static_cast<std::int32_t>(value);
    }
    return code == SQLITE_DONE ? OpenResult::opened : failure(code, why);
}

SqliteStore::OpenResult SqliteStore::quickCheck(std::string& why) {
    int code = SQLITE_OK;
    Statement check = prepare("PRAGMA quick_check", code);
    if (code != SQLITE_OK) return failure(code, why);
    code = sqlite3_step(check.get());
    if (code != SQLITE_ROW) return failure(code, why);
    const auto* first = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
    const std::string verdict = first ? first : "";
    if (verdict != "ok") {
        why = verdict;
        return OpenResult::damaged;
    }
    return OpenResult::opened;
}

SqliteStore::OpenResult SqliteStore::failure(int code, std::string& why) const {
    why = db_ ? sqlite3_errmsg(db_.get()) : sqlite3_errstr(code);
    return isDamage(code) ? OpenResult::damaged : OpenResult::unavailable;
}

SqliteStore::Statement SqliteStore::prepare(const char* sql, int& code) {
    sqlite3_stmt* raw = nullptr;
    code = sqlite3_prepare_v2(db_.get(), sql, -1, &raw, nullptr);
    return Statement(raw);
}

int SqliteStore::exec(const char* sql) { return sqlite3_exec(db_.get(), sql, nullptr, nullptr, nullptr); }

int SqliteStore::writePending(std::string& why) {
    int code = exec("BEGIN IMMEDIATE");
    for (auto it = pending_.begin(); code == SQLITE_OK && it != pending_.end(); ++it) {
        sqlite3_stmt* upsert = upsert_.get();
        // The key outlives the step, so SQLite need not copy it (a null destructor means static).
        sqlite3_bind_text(upsert, 1, it->data(), static_cast<int>(it->size()), nullptr);
        sqlite3_bind_int64(upsert, 2, values_.find(*it)->second);
        code = sqlite3_step(upsert);
        if (code == SQLITE_DONE) code = SQLITE_OK;
        sqlite3_reset(upsert);
        sqlite3_clear_bindings(upsert);
    }
    if (code == SQLITE_OK) code = exec("COMMIT");
    if (code == SQLITE_OK) {
        pending_.clear();
        return code;
    }
    why = sqlite3_errmsg(db_.get());
    if (sqlite3_get_autocommit(db_.get()) == 0) exec("ROLLBACK");
    return code;
}

void SqliteStore::recover(const std::string& why) {
    closeFile();
    if (!setAside(why)) {
        giveUp("the damaged file could not be moved aside");
        return;
    }
    std::string again;
    if (openFile(again) != OpenResult::opened) {
        giveUp(again);
        return;
    }
    for (const auto& entry : values_) pending_.insert(entry.first);
    if (!pending_.empty() && writePending(again) != SQLITE_OK) giveUp(again);
}

bool SqliteStore::setAside(const std::string& why) {
    std::filesystem::path aside = withSuffix(file_, ".damaged");
    std::error_code ec;
    for (int n = 2; std::filesystem::exists(aside, ec); ++n) {
        aside = withSuffix(file_, ".damaged-" + std::to_string(n));
    }

    // The connection is closed by now, and closing it already cleared any journal it could not use.
    std::filesystem::rename(file_, aside, ec);
    if (ec) {
        log_.line("store: " + file_.string() + " is damaged (" + why + ") and could not be moved aside: " +
                  ec.message());
        return false;
    }
    log_.line("store: " + file_.string() + " is damaged (" + why + "); kept it as " + aside.string() +
              " and started a fresh one");
    return true;
}

void SqliteStore::giveUp(const std::string& why) {
    closeFile();
    pending_.clear();
    log_.line("store: cannot use " + file_.string() + " (" + why + "); progress lasts only until the game closes");
}

void SqliteStore::closeFile() {
    upsert_.reset();
    db_.reset();
}

}  // namespace kq
