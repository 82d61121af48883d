#include "platform/sqlite_store.h"

#include "platform/sqlite_store_files.h"
#include "platform/sqlite_store_generation.h"
#include "platform/sqlite_store_salvage.h"
#include "platform/sqlite_store_set_aside.h"

#include <sqlite3.h>
#include <stdlib.h>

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
    bool foreignLog = false;  // damaged only in that its log is another file's
    bool inUse = false;       // another copy of the game holds the file
};

namespace {

namespace fs = std::filesystem;

constexpr const char* kUpsert = kUpsertPrefsRow;

// How long a start waits for another copy of the game to let go of the file (one that is quitting) before it
// takes the file as in use.
constexpr int kWaitForOtherCopyMs = 2000;

// The log is folded into the file once it holds this many pages: every seven sets, while the keys fit in one page
// of rows, so it stays under 33 KiB (a set that grows the file adds a few pages more), and most sets pay only
// their own commit (folding every five sets made the median set a fifth slower). The log keeps its length and is
// written again from its start: a commit that grows a file syncs its length too, and cutting the log back each
// time made the median set a quarter slower.
constexpr int kLogPages = 8;
// A log that one large commit (a first import of many rows) made long is cut back to this when it starts again.
// The usual log stays well under it, so an everyday set never pays for cutting it.
constexpr int kLongestLogBytes = 1 << 20;

// One thread uses the store: its connection takes no lock of its own on every call (a tenth off a large open).
constexpr int kForWrites = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_EXRESCODE | SQLITE_OPEN_NOMUTEX;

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

// A path as an SQLite file URI: every byte but the plainest percent-encoded.
std::string fileUri(const fs::path& file) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string uri = "file:";
    for (const char ch : fs::absolute(file).string()) {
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

std::string run(sqlite3* db, const std::string& sql) {
    Query query(db, sql.c_str());
    while (query.next()) {
    }
    return query.failed() ? oneLine(sqlite3_errmsg(db)) : std::string();
}

}  // namespace

void SqliteStore::CloseDatabase::operator()(sqlite3* db) const { sqlite3_close(db); }
void SqliteStore::FinalizeStatement::operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }

SqliteStore::SqliteStore(fs::path file, Log& log, SqliteStoreOptions options) : file_(std::move(file)), log_(log) {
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
    // it or committed to it, this store holding it alone. An absent key already reads 0.
    if (it == values_.end() ? value == 0 : it->second == value) return;
    if (it == values_.end()) {
        values_.emplace(std::string(key), value);
    } else {
        it->second = value;
    }
    if (db_) {
        if (const std::string reason = commit([&] { return upsert(key, value); }); !reason.empty()) keepInMemory(reason);
    }
}

void SqliteStore::remove(std::string_view key) {
    const auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    if (db_) {
        if (const std::string reason = commit([&] { return erase(key); }); !reason.empty()) keepInMemory(reason);
    }
}

void SqliteStore::open(const SqliteStoreOptions& options) {
    const fs::path folder = file_.parent_path();
    if (!folder.empty()) {
        std::error_code error;
        fs::create_directories(folder, error);
        if (error) {
            keepInMemory("its folder cannot be created: " + error.message());
            return;
        }
    }

    // What an interrupted salvage left: first the moves it had planned, then its scratch copy and a new file
    // it had not finished.
    const fs::path fresh = withSuffix(file_, ".new");
    std::string unfinished;
    if (const std::optional<SetAsidePlan> plan = finishSetAside(file_, fresh, unfinished)) {
        if (!unfinished.empty()) {
            keepInMemory("the salvage of a damaged file cannot be finished: " + unfinished);
            readWithoutWriting(taken(fresh) ? fresh : file_);
            return;
        }
        log_.error(plan->logLine);
        forgetPlan(file_);
    }
    removeDatabase(withSuffix(file_, ".salvage"));
    if (taken(fresh)) {
        // Whole and alone, beside no file, it is a new file an older version of the game had made and not yet
        // put in place. Otherwise a kill stopped it being made, and the salvage starts again.
        const bool adopt = !taken(file_) && !taken(withSuffix(fresh, "-journal")) && !taken(withSuffix(fresh, "-wal"));
        std::error_code notPlaced;
        if (adopt) fs::rename(fresh, file_, notPlaced);
        if (!adopt || notPlaced) removeDatabase(fresh);
    }

    std::optional<Trouble> trouble = load(file_, kForWrites);
    if (trouble && trouble->inUse) {
        inUse_ = true;
        upsert_.reset();
        db_.reset();
        return;
    }
    if (trouble && trouble->damaged) {
        salvage(*trouble, options);
        return;
    }
    if (!trouble) trouble = prepareForWrites(options);
    if (trouble) {
        keepInMemory(trouble->reason);
        if (values_.empty()) readWithoutWriting(file_);
    }
}

void SqliteStore::salvage(const Trouble& trouble, const SqliteStoreOptions& options) {
    upsert_.reset();
    db_.reset();
    values_.clear();
    // The rows are read and the new file made whole before anything moves; then the plan of moves is written,
    // so that from then on a kill leaves work a start finishes.
    const fs::path fresh = withSuffix(file_, ".new");
    std::string error;
    std::optional<SalvagedRows> read = salvageRows(file_, withSuffix(file_, ".salvage"), trouble.foreignLog, error);
    if (!read) {
        log_.error("preferences file " + file_.string() + " is damaged (" + trouble.reason +
                   ") and could not be read now (" + oneLine(error) + "); keeping values in memory this session");
        return;
    }
    SalvagedRows& salvaged = *read;
    const fs::path kept = freeKeptName(file_);
    const SetAsidePlan plan{kept, "preferences file " + file_.string() + " was damaged (" + trouble.reason +
                                      "); kept it as " + kept.string() + " and started a new one with the " +
                                      std::to_string(salvaged.values.size()) + " rows that still read (" +
                                      std::to_string(salvaged.dropped) + " dropped)"};
    error = writeRows(fresh, salvaged.values);
    if (error.empty()) error = setAside(file_, fresh, plan);
    if (!error.empty()) {
        // What still reads of it is at least there this session; the file stays, for the next start to try again.
        values_ = std::move(salvaged.values);
        log_.error("preferences file " + file_.string() + " is damaged (" + trouble.reason +
                  ") and could not be set aside (" + oneLine(error) + "); keeping values in memory this session");
        return;
    }
    log_.error(plan.logLine);
    forgetPlan(file_);
    std::optional<Trouble> again = load(file_, kForWrites);
    if (!again) again = prepareForWrites(options);
    if (again) keepInMemory(again->reason);
    // Whatever happens to the new file, the player keeps the salvaged values for this session.
    for (auto& [key, value] : salvaged.values) values_.insert_or_assign(key, value);
}

std::optional<SqliteStore::Trouble> SqliteStore::load(const fs::path& file, int flags) {
    sqlite3* raw = nullptr;
    const int opened = sqlite3_open_v2(file.c_str(), &raw, flags, nullptr);
    db_.reset(raw);
    if (opened != SQLITE_OK) {
        return Trouble{isDamage(opened), oneLine(raw != nullptr ? sqlite3_errmsg(raw) : sqlite3_errstr(opened))};
    }
    sqlite3_busy_timeout(raw, kWaitForOtherCopyMs);
    // Until the file is known to be ours, closing must not fold its log into it: a damaged copy is kept as found.
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    // The file is held from its first read for as long as the store is open: a second copy of the game cannot
    // set values under this one's map. Held alone, the log needs no shared index beside it (no "-shm").
    if (std::string failed = run(raw, "PRAGMA locking_mode = EXCLUSIVE"); !failed.empty()) return Trouble{false, failed};
    if (sqlite3_exec(raw, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        const int code = sqlite3_extended_errcode(raw);
        return Trouble{isDamage(code), oneLine(sqlite3_errmsg(raw)), false, (code & 0xff) == SQLITE_BUSY};
    }
    std::optional<Trouble> trouble = readValues();
    if (!trouble) trouble = checkLog(file);
    sqlite3_exec(raw, trouble ? "ROLLBACK" : "COMMIT", nullptr, nullptr, nullptr);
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
        if (entries != 0 && (entries != 1 || !ours)) return Trouble{true, "it holds other tables than the preferences"};
        // New or empty: the table is made before the first write.
        noTable_ = entries == 0;
        if (noTable_) return std::nullopt;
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
            // The rows come in key order, which is the map's: each goes in at the end.
            values_.emplace_hint(values_.end(), rows.text(0), static_cast<std::int32_t>(value));
        }
        if (rows.failed()) return failure(rows);
    }
    return std::nullopt;
}

std::optional<SqliteStore::Trouble> SqliteStore::checkLog(const fs::path& file) {
    Query version(db_.get(), "PRAGMA user_version");
    if (!version.next()) return Trouble{isDamage(version.code()), oneLine(sqlite3_errmsg(db_.get()))};
    generation_ = static_cast<std::uint32_t>(version.integer(0));
    // A log that cannot tell is replayed: it is far likelier a kill's than another file's.
    if (!hasLog(file) || logOwner(generationInHeader(file), generation_) != LogOwner::Another) return std::nullopt;
    return Trouble{true, "its log belongs to another file", true};
}

std::optional<SqliteStore::Trouble> SqliteStore::prepareForWrites(const SqliteStoreOptions& options) {
    sqlite3* raw = db_.get();
    // WAL with synchronous FULL: a commit appends its pages to the log and syncs that one file before the set
    // returns, so it outlives a killed process and, as far as the device keeps its fsync promise, a power cut.
    // That is one sync per coin; the rollback journal pays several for the same promise, and NORMAL would
    // leave the last sets before a power cut to chance. Where WAL is refused the mode stays as it was, which
    // is just as safe, only slower.
    std::vector<std::string> setup{"PRAGMA journal_mode = WAL", "PRAGMA synchronous = FULL",
                                   "PRAGMA journal_size_limit = " + std::to_string(kLongestLogBytes)};
    if (options.maxPageCount) setup.push_back("PRAGMA max_page_count = " + std::to_string(*options.maxPageCount));
    for (const std::string& sql : setup) {
        if (std::string failed = run(raw, sql); !failed.empty()) return Trouble{false, failed};
    }
    // The store folds the log in itself (see logGrew), in place of SQLite's own checkpoints every 1000 pages.
    sqlite3_wal_hook(raw, &SqliteStore::logGrew, this);
    // A log a kill left is folded in now, so the first set starts a log of its own.
    sqlite3_wal_checkpoint_v2(raw, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    markDue_ = true;
    if (noTable_) {
        const std::uint32_t next = nextGeneration(generation_);
        for (const std::string& sql : {std::string("BEGIN"), std::string(kCreatePrefsTable),
                                       generationPragma(next), std::string("COMMIT")}) {
            if (std::string failed = run(raw, sql); !failed.empty()) {
                run(raw, "ROLLBACK");
                return Trouble{false, failed};
            }
        }
        generation_ = next;
        // Folded in at once, so the file's own header carries its number before any log can.
        sqlite3_wal_checkpoint_v2(raw, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    }
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(raw, kUpsert, -1, &statement, nullptr) != SQLITE_OK) {
        return Trouble{false, oneLine(sqlite3_errmsg(raw))};
    }
    upsert_.reset(statement);
    return std::nullopt;
}

int SqliteStore::logGrew(void* store, sqlite3* db, const char* schema, int pages) {
    if (pages < kLogPages) return SQLITE_OK;
    int inLog = 0;
    int folded = 0;
    // Held alone, a checkpoint folds the whole log in, and the next commit writes it again from the start.
    // One that fails (a file that may not grow) leaves the log to grow until a commit fails, which is logged.
    if (sqlite3_wal_checkpoint_v2(db, schema, SQLITE_CHECKPOINT_PASSIVE, &inLog, &folded) == SQLITE_OK &&
        inLog == folded) {
        static_cast<SqliteStore*>(store)->markDue_ = true;
    }
    return SQLITE_OK;
}

void SqliteStore::readWithoutWriting(const fs::path& file) {
    // A file the player may not write (a read-only folder, a file of someone else's) still holds their
    // progress: it is read for this session and left exactly as it is.
    std::error_code ignored;
    if (!fs::is_regular_file(file, ignored)) return;
    // A log can only be read through an index beside it, for which such a folder has no room: the file and its
    // log are read from a private copy. Reading the file alone would bring back older values.
    if (hasLog(file)) {
        if (!readCopy(file, true)) readCopy(file, false);
        return;
    }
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
    // Without its log, a WAL file whose folder is read-only can only be opened as unchanging.
    if (!attempt(file.string(), 0)) attempt(fileUri(file) + "?immutable=1", SQLITE_OPEN_URI);
}

bool SqliteStore::readCopy(const fs::path& file, bool withLog) {
    std::error_code failed;
    const fs::path temp = fs::temp_directory_path(failed);
    std::string folder = (temp / "kavren-quiz-XXXXXX").string();
    if (failed || mkdtemp(folder.data()) == nullptr) return false;
    const fs::path copy = fs::path(folder) / "prefs.db";
    fs::copy_file(file, copy, failed);
    if (!failed && withLog) fs::copy_file(withSuffix(file, "-wal"), withSuffix(copy, "-wal"), failed);
    // A log that is another file's is not read: the copy is read again without it.
    const bool read = !failed && !load(copy, SQLITE_OPEN_READWRITE | SQLITE_OPEN_EXRESCODE);
    db_.reset();
    if (!read) values_.clear();
    fs::remove_all(folder, failed);
    return read;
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

std::string SqliteStore::erase(std::string_view key) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db_.get(), "DELETE FROM prefs WHERE key = ?1", -1, &raw, nullptr) != SQLITE_OK) {
        return oneLine(sqlite3_errmsg(db_.get()));
    }
    const std::unique_ptr<sqlite3_stmt, FinalizeStatement> statement(raw);
    sqlite3_bind_text(raw, 1, key.data(), static_cast<int>(key.size()), nullptr);
    return sqlite3_step(raw) == SQLITE_DONE ? std::string() : oneLine(sqlite3_errmsg(db_.get()));
}

std::string SqliteStore::commit(const std::function<std::string()>& change) {
    if (!markDue_) return change();
    sqlite3* raw = db_.get();
    const std::uint32_t next = nextGeneration(generation_);
    std::string reason = run(raw, "BEGIN IMMEDIATE");
    if (reason.empty()) reason = change();
    if (reason.empty()) reason = run(raw, generationPragma(next));
    if (!reason.empty()) {
        run(raw, "ROLLBACK");
        return reason;
    }
    // Cleared before the commit, whose checkpoint may find the next one due.
    markDue_ = false;
    reason = run(raw, "COMMIT");
    if (!reason.empty()) {
        markDue_ = true;
        run(raw, "ROLLBACK");
        return reason;
    }
    generation_ = next;
    return {};
}


}  // namespace kq
