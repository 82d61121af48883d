#pragma once

#include <cstdint>
#include <filesystem>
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
// Every set is committed before it returns. A damaged file is moved aside and the store starts fresh with
// every row of it that still reads as a text key and a 32-bit value; a
// place that cannot be written leaves the store working from memory for the session. It never throws
// for either and logs each trouble once.
class SqliteStore final : public PreferenceStore {
public:
    SqliteStore(std::filesystem::path file, Log& log, SqliteStoreOptions options = {});
    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    std::int32_t get(std::string_view key) override;
    void set(std::string_view key, std::int32_t value) override;

private:
    struct CloseDatabase {
        void operator()(sqlite3* db) const;
    };
    struct FinalizeStatement {
        void operator()(sqlite3_stmt* statement) const;
    };
    struct Trouble;

    void open(const SqliteStoreOptions& options);
    std::optional<Trouble> load();
    std::optional<Trouble> readValues();
    std::optional<Trouble> prepareForWrites(const SqliteStoreOptions& options);
    std::optional<std::filesystem::path> setAside(std::string& error) const;
    std::optional<Trouble> carryOver(const std::map<std::string, std::int32_t, std::less<>>& rows);
    void keepInMemory(const std::string& reason);
    void readWithoutWriting();
    std::string upsert(std::string_view key, std::int32_t value);  // empty, or why it failed
    void write(std::string_view key, std::int32_t value);

    std::filesystem::path file_;
    Log& log_;
    std::map<std::string, std::int32_t, std::less<>> values_;
    // Declared before the statement so the statement is finalized first.
    std::unique_ptr<sqlite3, CloseDatabase> db_;
    std::unique_ptr<sqlite3_stmt, FinalizeStatement> upsert_;
};

}  // namespace kq
