#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "platform/services.h"

struct sqlite3;
struct sqlite3_stmt;

namespace kq {

// Progress on disk: one SQLite table of text keys and 32-bit integers, every set committed before it
// returns so a crash right after a set still keeps it.
//
// Values are mirrored in memory. Reads never touch the disk, and when the disk fails mid-run the game
// carries on with what it set; unsaved keys are written again with the next set that gets through.
// A damaged file is renamed aside (never deleted), logged, and replaced by a fresh one holding whatever
// could still be read. If no file can be used at all, the store keeps values for this run only.
class SqliteStore final : public PreferenceStore {
public:
    SqliteStore(std::filesystem::path file, Log& log);
    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    std::int32_t get(std::string_view key) override;
    void set(std::string_view key, std::int32_t value) override;

    // False once the store has given up on disk and keeps values only until the game closes.
    bool persistent() const { return db_ != nullptr; }

private:
    struct CloseDb {
        void operator()(sqlite3* db) const;
    };
    struct FinalizeStatement {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

    enum class OpenResult { opened, damaged, unavailable };

    OpenResult openFile(std::string& why);
    OpenResult checkLayout(std::string& why);
    OpenResult loadValues(std::string& why);
    OpenResult quickCheck(std::string& why);
    OpenResult failure(int code, std::string& why) const;
    Statement prepare(const char* sql, int& code);
    int exec(const char* sql);
    int writePending(std::string& why);
    void recover(const std::string& why);
    bool setAside(const std::string& why);
    void giveUp(const std::string& why);
    void closeFile();

    std::filesystem::path file_;
    Log& log_;
    std::map<std::string, std::int32_t, std::less<>> values_;
    std::set<std::string, std::less<>> pending_;  // set in memory, not yet committed to disk
    bool failing_ = false;                        // so a dead disk logs once, not on every coin
    std::unique_ptr<sqlite3, CloseDb> db_;
    Statement upsert_;  // declared after db_ so it is finalized first
};

}  // namespace kq
