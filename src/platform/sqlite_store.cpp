#include "platform/sqlite_store.h"

#include "platform/sqlite_store_salvage.h"

#include <sqlite3.h>

#include <array>
#include <cctype>
#include <limits>
#include <system_error>
#include <utility>
#include <vector>

namespace kq {

struct SqliteStore::Trouble {
    bool damaged = false;
    std::string reason;
};

namespace {

constexpr const char* kUpsert = kUpsertPrefsRow;

// The files SQLite keeps beside the database belong to it: a set-aside copy takes them along, and a
// stale log must never be replayed into the fresh file.
constexpr std::array<std::string_view, 4> kFileSuffixes{"", "-wal", "-shm", "-journal"};

bool isDamage(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT;
}

std::string oneLine(std::string text) {
    for (char& c : text) {
        if (c == '\n' || c == '\r') c = ' ';
    }
    return text;
}

std::filesystem::path withSuffix(const std::filesystem::path& file, std::string_view suffix) {
    std::filesystem::path result = file;
    result += std::string(suffix);
    return result;
}

// A path as an SQLite file URI: every byte but the plainest percent-encoded.
std::string fileUri(const std::filesystem::path& file) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string uri = "file:";
    for (const char ch : std::filesystem::absolute(file).string()) {
        const auto c = static_cast<unsigned char>(ch);
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            uri += ch;
        } else {
            uri += '%';
            uri += kHex[c >> 4];
            uri += kHex[c & 0xF];
        }
    }
    return uri;
}

bool taken(const std::filesystem::path& path) {
    std::error_code ignored;
    return std::filesystem::symlink_status(path, ignored).type() != std::filesystem::file_type::not_found;
}

// One statement for the length of one query.
class Query {
public:
    Query(sqlite3* db, const char* sql) : code_(sqlite3_prepare_v2(db, sql, -1, &statement_, nullptr)) {}
    ~Query() { sqlite3_finalize(statement_); }
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;

    bool next() {
        if (code_ != SQLITE_OK && code_ != SQLITE_ROW) return false;
        code_ = sqlite3_step(statement_);
        return code_ == SQLITE_ROW;
    }
    bool failed() const { return code_ != SQLITE_DONE && code_ != SQLITE_ROW; }
    int code() const { return code_; }

    int type(int column) { return sqlite3_column_type(statement_, column); }
    std::int64_t integer(int column) { return sqlite3_column_int64(statement_, column); }
    std::string text(int column) {
        const unsigned char* bytes = sqlite3_column_text(statement_, column);
        if (bytes == nullptr) return {};
        const int size = sqlite3_column_bytes(statement_, column);
        return std::string(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(size));
    }

private:
    sqlite3_stmt* statement_ = nullptr;
    int code_;
};

}  // namespace

void SqliteStore::CloseDatabase::operator()(sqlite3* db) const { sqlite3_close(db); }
void SqliteStore::FinalizeStatement::operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }

SqliteStore::SqliteStore(std::filesystem::path file, Log& log, SqliteStoreOptions options)
    : file_(std::move(file)), log_(log) {
    open(options);
}

SqliteStore::~SqliteStore() = default;

std::int32_t SqliteStore::get(std::string_view key) {
    auto it = values_.find(key);
    return it == values_.end() ? 0 : it->second;
}

void SqliteStore::set(std::string_view key, std::int32_t value) {
    auto it = values_.find(key);
    // Skipping an unchanged value is safe: while the file is in use the map holds exactly what was read from
    // it or committed to it, this store being its only writer. An absent key already reads 0.
    if (it == values_.end() ? value == 0 : it->second == value) return;
    if (it == values_.end()) {
        values_.emplace(std::string(key), value);
    } else {
        it->second = value;
    }
    if (db_) write(key, value);
}

void SqliteStore::open(const SqliteStoreOptions& options) {
    const std::filesystem::path folder = file_.parent_path();
    if (!folder.empty()) {
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        if (error) {
            keepInMemory("its folder cannot be created: " + error.message());
            return;
        }
    }

    // A new file made from a damaged one waits under a name of its own until the damaged one is out of the way;
    // a kill between the two steps leaves it there, and here it takes its place.
    const std::filesystem::path fresh = withSuffix(file_, ".new");
    if (!taken(file_) && taken(fresh)) {
        std::error_code ignored;
        std::filesystem::rename(fresh, file_, ignored);
    }

    std::optional<Trouble> trouble = load();
    if (trouble && trouble->damaged) {
        upsert_.reset();
        db_.reset();
        values_.clear();
        // Salvage first and make the new file whole, then move the damaged one aside: a kill at any moment
        // leaves either the damaged file in place, to be salvaged again, or the new one ready.
        SalvagedRows salvaged = salvageRows(file_, withSuffix(file_, ".salvage"));
        const std::string freshError = writeRows(fresh, salvaged.values);
        std::string moveError;
        const std::optional<std::filesystem::path> kept = setAside(moveError);
        if (!kept) {
            // The file stays where it is, untouched; what still reads of it is at least there this session.
            removeDatabase(fresh);
            values_ = std::move(salvaged.values);
            log_.error("preferences file " + file_.string() + " is damaged (" + trouble->reason +
                      ") and could not be moved aside (" + moveError + "); keeping values in memory this session");
            return;
        }
        std::error_code notPlaced;
        if (freshError.empty()) std::filesystem::rename(fresh, file_, notPlaced);
        log_.error("preferences file " + file_.string() + " was damaged (" + trouble->reason + "); kept it as " +
                  kept->string() + " and started a new one with the " + std::to_string(salvaged.values.size()) +
                  " rows that still read (" + std::to_string(salvaged.dropped) + " dropped)");
        trouble = load();
        if (!trouble) trouble = prepareForWrites(options);
        // Where the new file could not be made beside it, the rows go straight into this one.
        if (!trouble && (!freshError.empty() || notPlaced)) trouble = carryOver(salvaged.values);
        // Whatever happens to the new file, the player keeps the salvaged values for this session.
        for (auto& [key, value] : salvaged.values) values_.insert_or_assign(key, value);
    } else if (!trouble) {
        trouble = prepareForWrites(options);
    }
    if (trouble) {
        keepInMemory(trouble->reason);
        if (values_.empty()) readWithoutWriting();
    }
}

void SqliteStore::readWithoutWriting() {
    // A file the player may not write (a read-only folder, a file of someone else's) still holds their
    // progress: it is read for this session and left exactly as it is.
    std::error_code ignored;
    if (!std::filesystem::is_regular_file(file_, ignored)) return;
    auto attempt = [this](const std::string& name, int flags) {
        sqlite3* raw = nullptr;
        const int opened = sqlite3_open_v2(name.c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_EXRESCODE | flags,
                                           nullptr);
        db_.reset(raw);
        const bool read = opened == SQLITE_OK && !readValues();
        db_.reset();
        if (!read) values_.clear();
        return read;
    };
    if (attempt(file_.string(), 0)) return;
    // Without its log beside it, a WAL file whose folder is read-only can only be opened as unchanging; with
    // a log, reading the file alone would bring back older values, so it is left unread.
    if (std::filesystem::file_size(withSuffix(file_, "-wal"), ignored) > 0 && !ignored) return;
    attempt(fileUri(file_) + "?immutable=1", SQLITE_OPEN_URI);
}

std::optional<SqliteStore::Trouble> SqliteStore::carryOver(const std::map<std::string, std::int32_t, std::less<>>& rows) {
    if (rows.empty()) return std::nullopt;
    // One commit for them all: a sync a row would take minutes for a large file.
    sqlite3* raw = db_.get();
    if (sqlite3_exec(raw, "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK) return Trouble{false, oneLine(sqlite3_errmsg(raw))};
    for (const auto& [key, value] : rows) {
        if (std::string reason = upsert(key, value); !reason.empty()) {
            sqlite3_exec(raw, "ROLLBACK", nullptr, nullptr, nullptr);
            return Trouble{false, reason};
        }
    }
    if (sqlite3_exec(raw, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
        const std::string reason = oneLine(sqlite3_errmsg(raw));
        sqlite3_exec(raw, "ROLLBACK", nullptr, nullptr, nullptr);
        return Trouble{false, reason};
    }
    return std::nullopt;
}

std::optional<SqliteStore::Trouble> SqliteStore::load() {
    sqlite3* raw = nullptr;
    const int opened = sqlite3_open_v2(file_.c_str(), &raw,
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_EXRESCODE, nullptr);
    db_.reset(raw);
    if (opened != SQLITE_OK) {
        return Trouble{isDamage(opened), oneLine(raw != nullptr ? sqlite3_errmsg(raw) : sqlite3_errstr(opened))};
    }
    // A second copy of the game holding the file briefly should not cost this one its saving.
    sqlite3_busy_timeout(raw, 250);
    // Until the file is known to be ours, closing must not fold its log into it: a damaged copy is kept as found.
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    std::optional<Trouble> trouble = readValues();
    if (!trouble) sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return trouble;
}

std::optional<SqliteStore::Trouble> SqliteStore::readValues() {
    sqlite3* raw = db_.get();
    auto failure = [raw](const Query& query) { return Trouble{isDamage(query.code()), oneLine(sqlite3_errmsg(raw))}; };

    {
        Query check(raw, "PRAGMA quick_check");
        if (!check.next()) return failure(check);
        const std::string verdict = check.text(0);
        if (verdict != "ok") return Trouble{true, "it fails its check: " + oneLine(verdict)};
    }
    {
        Query schema(raw, "SELECT type, name FROM sqlite_schema");
        int entries = 0;
        bool ours = true;
        while (schema.next()) {
            ++entries;
            ours = ours && schema.text(0) == "table" && schema.text(1) == "prefs";
        }
        if (schema.failed()) return failure(schema);
        if (entries == 0) return std::nullopt;  // new or empty: the table is made before the first write
        if (entries != 1 || !ours) return Trouble{true, "it holds other tables than the preferences"};
    }
    {
        Query columns(raw, "SELECT name, type, \"notnull\", pk FROM pragma_table_info('prefs') ORDER BY cid");
        std::vector<std::string> shape;
        while (columns.next()) {
            shape.push_back(columns.text(0) + ' ' + columns.text(1) + ' ' + columns.text(2) + ' ' + columns.text(3));
        }
        if (columns.failed()) return failure(columns);
        if (shape != std::vector<std::string>{"key TEXT 1 1", "value INTEGER 1 0"}) {
            return Trouble{true, "its table has the wrong columns"};
        }
    }
    {
        Query rows(raw, "SELECT key, value FROM prefs");
        while (rows.next()) {
            const std::int64_t value = rows.integer(1);
            if (rows.type(0) != SQLITE_TEXT || rows.type(1) != SQLITE_INTEGER ||
                value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max()) {
                return Trouble{true, "it holds a value that is not a 32-bit integer under a text key"};
            }
            values_[rows.text(0)] = static_cast<std::int32_t>(value);
        }
        if (rows.failed()) return failure(rows);
    }
    return std::nullopt;
}

std::optional<SqliteStore::Trouble> SqliteStore::prepareForWrites(const SqliteStoreOptions& options) {
    sqlite3* raw = db_.get();
    auto run = [raw](const std::string& sql) -> std::optional<Trouble> {
        Query query(raw, sql.c_str());
        while (query.next()) {
        }
        if (query.failed()) return Trouble{false, oneLine(sqlite3_errmsg(raw))};
        return std::nullopt;
    };
    // WAL with synchronous FULL: a commit appends its pages to the log and syncs that one file before the set
    // returns, so it outlives a killed process and, as far as the device keeps its fsync promise, a power cut.
    // That is one sync per coin; the rollback journal pays several for the same promise, and NORMAL would
    // leave the last sets before a power cut to chance. Where WAL is refused the mode stays as it was, which
    // is just as safe, only slower.
    std::vector<std::string> setup{"PRAGMA journal_mode = WAL", "PRAGMA synchronous = FULL",
                                   // Folds the log back into the file often enough that it stays small.
                                   "PRAGMA wal_autocheckpoint = 128"};
    if (options.maxPageCount) setup.push_back("PRAGMA max_page_count = " + std::to_string(*options.maxPageCount));
    setup.emplace_back(kCreatePrefsTable);
    for (const std::string& sql : setup) {
        if (auto trouble = run(sql)) return trouble;
    }
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(raw, kUpsert, -1, &statement, nullptr) != SQLITE_OK) {
        return Trouble{false, oneLine(sqlite3_errmsg(raw))};
    }
    upsert_.reset(statement);
    return std::nullopt;
}

std::optional<std::filesystem::path> SqliteStore::setAside(std::string& error) const {
    // Count up to the first name that nothing uses yet, side files included, so no earlier copy is replaced.
    std::filesystem::path kept;
    for (int n = 1;; ++n) {
        kept = withSuffix(file_, ".damaged-" + std::to_string(n));
        bool free = true;
        for (std::string_view suffix : kFileSuffixes) free = free && !taken(withSuffix(kept, suffix));
        if (free) break;
    }
    // The side files go first and the file itself last: until it has gone, no new file takes its place, so a
    // kill half way never leaves a stale log beside the new one.
    for (auto it = kFileSuffixes.rbegin(); it != kFileSuffixes.rend(); ++it) {
        const std::filesystem::path from = withSuffix(file_, *it);
        if (!taken(from)) continue;
        std::error_code failed;
        std::filesystem::rename(from, withSuffix(kept, *it), failed);
        if (failed) {
            error = from.string() + ": " + failed.message();
            return std::nullopt;
        }
    }
    return kept;
}

void SqliteStore::keepInMemory(const std::string& reason) {
    upsert_.reset();
    db_.reset();
    log_.error("preferences cannot be saved to " + file_.string() + " (" + reason +
              "); keeping values in memory this session");
}

std::string SqliteStore::upsert(std::string_view key, std::int32_t value) {
    sqlite3_stmt* statement = upsert_.get();
    // The key outlives the step, so SQLite need not copy it (a null destructor).
    sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), nullptr);
    sqlite3_bind_int(statement, 2, value);
    const int code = sqlite3_step(statement);
    std::string reason = code == SQLITE_DONE ? std::string() : oneLine(sqlite3_errmsg(db_.get()));
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return reason;
}

void SqliteStore::write(std::string_view key, std::int32_t value) {
    if (std::string reason = upsert(key, value); !reason.empty()) keepInMemory(reason);
}

}  // namespace kq
