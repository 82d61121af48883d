#pragma once

#include <sqlite3.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

// What the store's own files (sqlite_store*.cpp) share: names beside a file, and one query at a time.
namespace kq {

// The files SQLite keeps beside a database. They go before the file itself when it moves.
inline constexpr std::array<std::string_view, 3> kSideFiles{"-journal", "-shm", "-wal"};

inline std::filesystem::path withSuffix(const std::filesystem::path& file, std::string_view suffix) {
    std::filesystem::path result = file;
    result += std::string(suffix);
    return result;
}

// Anything at all is there, a dangling link included.
inline bool taken(const std::filesystem::path& path) {
    std::error_code ignored;
    return std::filesystem::symlink_status(path, ignored).type() != std::filesystem::file_type::not_found;
}

// A "-wal" beside the file with something in it.
inline bool hasLog(const std::filesystem::path& file) {
    std::error_code ignored;
    const std::uintmax_t size = std::filesystem::file_size(withSuffix(file, "-wal"), ignored);
    return !ignored && size > 0;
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

    int type(int column) const { return sqlite3_column_type(statement_, column); }
    std::int64_t integer(int column) const { return sqlite3_column_int64(statement_, column); }
    std::string text(int column) const {
        const unsigned char* bytes = sqlite3_column_text(statement_, column);
        if (bytes == nullptr) return {};
        const int size = sqlite3_column_bytes(statement_, column);
        return std::string(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(size));
    }
    // As stored, in the file's own encoding: a damaged file's text is taken as it is found.
    std::string bytes(int column) const {
        const auto* data = static_cast<const char*>(sqlite3_column_blob(statement_, column));
        return std::string(data != nullptr ? data : "", static_cast<std::size_t>(sqlite3_column_bytes(statement_, column)));
    }
    // The column of that name, or -1.
    int column(std::string_view name) const {
        for (int i = 0; i < sqlite3_column_count(statement_); ++i) {
            if (name == sqlite3_column_name(statement_, i)) return i;
        }
        return -1;
    }

private:
    sqlite3_stmt* statement_ = nullptr;
    int code_;
};

}  // namespace kq
