// The progress store: how long one set takes (each is committed and synced before it returns, on the frame
// that made it), and how long a start takes to salvage a damaged file of 200,000 rows.
//
//   kq_bench_store [--folder DIR]     (the store's files go to a scratch folder there; default: the temp folder)
//
// Exit status 1 when a goal is missed: the median set within a quarter of a 60 fps frame, the worst within one,
// and the open of a healthy file of 200,000 rows within 100 ms. The salvage runs while the window opens, never
// during play; its time is printed beside the open.
#include <sqlite3.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sqlite_store.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr double kFrameMs = 1000.0 / 60.0;
constexpr double kOpenMs = 100.0;

struct CountingLog final : kq::Log {
    void line(std::string_view text) override {
        ++lines;
        last = text;
    }
    int lines = 0;
    std::string last;
};

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

bool exec(sqlite3* db, const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
    std::fprintf(stderr, "kq_bench_store: %s\n", message != nullptr ? message : "?");
    sqlite3_free(message);
    return false;
}

// A file of the store's own shape with `rows` rows; with `damaged`, an index the store does not expect beside
// them, which sends it to salvage.
bool makeFile(const fs::path& file, int rows, bool damaged) {
    sqlite3* db = nullptr;
    bool good = sqlite3_open(file.c_str(), &db) == SQLITE_OK &&
                exec(db, "PRAGMA journal_mode = WAL;"
                         "CREATE TABLE prefs (key TEXT NOT NULL PRIMARY KEY, value INTEGER NOT NULL) STRICT, WITHOUT ROWID;"
                         "BEGIN;");
    sqlite3_stmt* insert = nullptr;
    good = good && sqlite3_prepare_v2(db, "INSERT INTO prefs VALUES (?1, ?2)", -1, &insert, nullptr) == SQLITE_OK;
    for (int i = 0; good && i < rows; ++i) {
        const std::string key = "progress key " + std::to_string(1000000 + i);
        sqlite3_bind_text(insert, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int(insert, 2, i);
        good = sqlite3_step(insert) == SQLITE_DONE;
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    good = good && exec(db, "COMMIT;") && (!damaged || exec(db, "CREATE INDEX by_value ON prefs (value);"));
    sqlite3_close(db);
    return good;
}

}  // namespace

int main(int argc, char** argv) {
    fs::path base = fs::temp_directory_path();
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--folder") == 0) base = argv[i + 1];
    }
    std::string pattern = (base / "kq-bench-store-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        std::perror("kq_bench_store: mkdtemp");
        return 1;
    }
    const fs::path folder = pattern;
    bool goalsMet = true;

    {
        CountingLog log;
        kq::SqliteStore store(folder / "writes.db", log);
        std::vector<double> ms;
        constexpr int kSets = 1000;
        // A coin and a best score by turns, as a run of right answers writes them.
        for (int i = 1; i <= kSets; ++i) {
            const auto start = Clock::now();
            store.set(i % 2 == 0 ? "Mon1" : "Score1", i);
            ms.push_back(msSince(start));
        }
        if (log.lines != 0) {
            std::fprintf(stderr, "kq_bench_store: the store stopped saving: %s\n", log.last.c_str());
            return 1;
        }
        std::sort(ms.begin(), ms.end());
        const double median = ms[ms.size() / 2];
        const double worst = ms.back();
        const bool met = median <= kFrameMs / 4 && worst <= kFrameMs;
        goalsMet = goalsMet && met;
        std::printf("store set (of %d):   median %.3f ms, worst %.3f ms  (frame %.1f ms)%s\n", kSets, median, worst,
                    kFrameMs, met ? "" : "  GOAL MISSED");
    }

    constexpr int kRows = 200000;
    for (const bool damaged : {false, true}) {
        const fs::path file = folder / (damaged ? "damaged.db" : "healthy.db");
        if (!makeFile(file, kRows, damaged)) return 1;
        CountingLog log;
        const auto start = Clock::now();
        kq::SqliteStore store(file, log);
        const double ms = msSince(start);
        const bool whole = store.get("progress key 1000000") == 0 && store.get("progress key 1199999") == kRows - 1;
        if (!whole || log.lines != (damaged ? 1 : 0)) {
            std::fprintf(stderr, "kq_bench_store: the %s file did not come back whole (%s)\n",
                         damaged ? "damaged" : "healthy", log.last.c_str());
            return 1;
        }
        const bool met = damaged || ms <= kOpenMs;
        goalsMet = goalsMet && met;
        std::printf("%s of %d rows: %.1f ms%s\n", damaged ? "salvage" : "open   ", kRows, ms, met ? "" : "  GOAL MISSED");
    }

    std::error_code ignored;
    fs::remove_all(folder, ignored);
    return goalsMet ? 0 : 1;
}
