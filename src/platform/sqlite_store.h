#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/services.h"

struct sqlite3;
struct sqlite3_stmt;

namespace kq {

struct SqliteStoreOptions {
    // Caps the file at this many pages, so tests can play a full disk.
    std::optional<std::int32_t> maxPageCount;
};

// The preference store on the device: one SQLite table, mirrored in memory so a get costs a map lookup.
// Every set is committed before it returns. The store holds its file alone for as long as it is open (a second
// copy of the game finds it in use). A damaged file, or one with a log that is not its own, is moved aside and
// the store starts fresh with every row of it that still reads as a text key and a 32-bit value; a place that
// cannot be written leaves the store working from memory for the session, with what the file held. It never
// throws for either and logs each trouble once.
class SqliteStore final : public PreferenceStore {
public:
    SqliteStore(std::filesystem::path file, Log& log, SqliteStoreOptions options = {});
    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    std::int32_t get(std::string_view key) override;
    void set(std::string_view key, std::int32_t value) override;
    // Takes the key's row out, committed before it returns like a set; it reads 0 again. The game never removes a
    // key; the desktop program takes out keys an older version of it kept here.
    void remove(std::string_view key);

    // Another copy of the game holds the file. The store then works from memory, empty, and has logged
    // nothing: whoever made it says so (the game refuses to start).
    bool inUse() const { return inUse_; }

private:
    struct CloseDatabase {
        void operator()(sqlite3* db) const;
    };
    struct FinalizeStatement {
        void operator()(sqlite3_stmt* statement) const;
    };
    struct Trouble;

    void open(const SqliteStoreOptions& options);
    void salvage(const Trouble& trouble, const SqliteStoreOptions& options);
    std::optional<Trouble> load(const std::filesystem::path& file, int flags);
    std::optional<Trouble> readValues();
    std::optional<Trouble> checkLog(const std::filesystem::path& file);
    std::optional<Trouble> prepareForWrites(const SqliteStoreOptions& options);
    void keepInMemory(const std::string& reason);
    void readWithoutWriting(const std::filesystem::path& file);
    bool readCopy(const std::filesystem::path& file, bool withLog);
    std::string upsert(std::string_view key, std::int32_t value);  // empty, or why it failed
    std::string erase(std::string_view key);
    // Commits one change (an upsert or an erase), marking the log when one is due to start.
    std::string commit(const std::function<std::string()>& change);
    static int logGrew(void* store, sqlite3* db, const char* schema, int pages);

    std::filesystem::path file_;
    Log& log_;
    std::map<std::string, std::int32_t, std::less<>> values_;
    // The number the file's first page carries (its user version): each log the store starts is marked with the
    // next, so a start can tell a log written over this file from another file's.
    std::uint32_t generation_ = 0;
    bool markDue_ = true;  // the next commit starts a log, and marks it
    // The file read last held no table yet (new or empty): it is made before the first write. The file is held
    // alone from that read on, so it cannot have changed before then.
    bool noTable_ = false;
    bool inUse_ = false;
    // Declared before the statement so the statement is finalized first.
    std::unique_ptr<sqlite3, CloseDatabase> db_;
    std::unique_ptr<sqlite3_stmt, FinalizeStatement> upsert_;
};

}  // namespace kq
