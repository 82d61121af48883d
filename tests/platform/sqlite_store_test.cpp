#include <gtest/gtest.h>

#include <signal.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "platform/sqlite_store.h"
#include "support/content_folder.h"
#include "support/fakes.h"
#include "support/progress_file.h"

namespace {

namespace fs = std::filesystem;

using kqtest::RecordingLog;
using kqtest::runSql;

// Replaces the whole file. The temporary stream closes at the end of the statement, so the bytes
// are written out before a store opens the file.
void writeBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// Appends to the file name itself, where the / operator would add a folder level: "prefs.db" and
// "-wal" give "prefs.db-wal", the name SQLite uses for the log. The path comes in by value, so the
// caller's stays as it was.
fs::path withSuffix(fs::path file, const std::string& suffix) {
    file += suffix;
    return file;
}

// Members are initialised in the order they are declared, and each path is built from the member
// above it, so this order must stay. Every test gets a new fixture.
class SqliteStoreTest : public ::testing::Test {
protected:
    kqtest::ContentFolder scratch_;
    fs::path folder_ = scratch_.path();
    fs::path file_ = folder_ / "prefs.db";
};

TEST_F(SqliteStoreTest, ValuesSurviveCloseAndReopenInANewFolder) {
    // The test creates neither "data" nor "kavren-quiz", so opening the store has to.
    const fs::path file = folder_ / "data" / "kavren-quiz" / "prefs.db";
    // The two limits check the full 32-bit range. The last key would end a string literal and
    // begin a comment if it were pasted into SQL text instead of bound.
    const std::map<std::string, std::int32_t> expected{
        {"Mon1", 0},  // set to 7 first: zero over a stored value must be written, not skipped
        {"Score1", 124},
        {"score1", -3},  // keys are case-sensitive
        {"ScoreArc", std::numeric_limits<std::int32_t>::max()},
        {"Soundd", std::numeric_limits<std::int32_t>::min()},
        {"it's \"quoted\"; --", 5},
    };
    {
        RecordingLog log;
        kq::SqliteStore store(file, log);
        EXPECT_EQ(store.get("Mon1"), 0);
        store.set("Mon1", 7);
        store.set("Score1", 1);
        for (const auto& [key, value] : expected) store.set(key, value);
        EXPECT_TRUE(log.lines.empty());
    }
    // The second round shows that opening and closing the file once, without a set, left it
    // intact.
    for (int reopen = 0; reopen < 2; ++reopen) {
        RecordingLog log;
        kq::SqliteStore store(file, log);
        for (const auto& [key, value] : expected) EXPECT_EQ(store.get(key), value) << key;
        EXPECT_EQ(store.get("Language"), 0);
        EXPECT_TRUE(log.lines.empty());
    }
}

// A removed key reads 0 again and its row is gone from the file (not a 0 left behind); the others stay. The first
// change after an open is the one that starts and marks the log, so a remove there is committed the same way.
TEST_F(SqliteStoreTest, ARemovedKeyLeavesTheFileAndReadsZero) {
    for (const bool firstChange : {true, false}) {
        SCOPED_TRACE(firstChange ? "the first change after the open" : "after a set");
        fs::remove(file_);
        RecordingLog log;
        {
            kq::SqliteStore store(file_, log);
            store.set("WindowX", 40);
            store.set("Mon1", 9);
        }
        {
            kq::SqliteStore store(file_, log);
            if (!firstChange) store.set("Score1", 3);
            store.remove("WindowX");
            store.remove("NeverSet");
            EXPECT_EQ(store.get("WindowX"), 0);
        }
        {
            kq::SqliteStore store(file_, log);
            EXPECT_EQ(store.get("WindowX"), 0);
            EXPECT_EQ(store.get("Mon1"), 9);
        }
        EXPECT_TRUE(log.lines.empty());
        EXPECT_EQ(kqtest::rowsOf(file_, "WindowX"), 0);
    }
}

// A child sets an increasing counter and reports every set that returned; killing it mid-loop must not
// lose any reported value.
TEST_F(SqliteStoreTest, AcknowledgedSetSurvivesAKilledProcess) {
    int acks[2];
    ASSERT_EQ(pipe(acks), 0);
    const pid_t child = fork();
    ASSERT_NE(child, -1) << "fork: " << std::strerror(errno);
    if (child == 0) {
        close(acks[0]);
        RecordingLog log;
        kq::SqliteStore store(file_, log);
        for (std::int32_t n = 1; n < 10'000'000; ++n) {
            store.set("Mon1", n);
            if (!log.lines.empty()) _exit(2);  // a store that stopped saving would acknowledge nothing real
            if (write(acks[1], &n, sizeof n) != sizeof n) _exit(3);
        }
        _exit(4);
    }
    close(acks[1]);
    std::int32_t acknowledged = 0;
    std::int32_t n = 0;
    while (acknowledged < 300 && read(acks[0], &n, sizeof n) == sizeof n) acknowledged = n;
    kill(child, SIGKILL);
    while (read(acks[0], &n, sizeof n) == sizeof n) acknowledged = n;  // reported before it died
    close(acks[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child ended by itself: " << status;
    ASSERT_GE(acknowledged, 300);

    RecordingLog log;
    kq::SqliteStore store(file_, log);
    EXPECT_TRUE(log.lines.empty());
    // At most the one set in flight when the kill came may be there unreported.
    EXPECT_GE(store.get("Mon1"), acknowledged);
    EXPECT_LE(store.get("Mon1"), acknowledged + 1);
}

using Values = std::map<std::string, std::int32_t>;

// No stored value is 0, because get gives 0 for a lost key and a stored 0 would be counted as
// kept.
const Values kStored{{"Mon1", 77}, {"Score1", 12}};

// Returns with the store closed, so the values are in the database file and no log is left beside
// it.
void storeValues(const fs::path& file, const Values& values) {
    RecordingLog log;
    kq::SqliteStore store(file, log);
    for (const auto& [key, value] : values) store.set(key, value);
}

// Enough rows over enough pages that losing one page loses only some of them.
Values manyValues() {
    // Starting at 100000 keeps all the keys equally long. The values run from 1 to 4194 without a
    // repeat, so a row that came back under another key would show.
    Values values;
    for (int i = 0; i < 600; ++i) values["progress key " + std::to_string(100000 + i)] = i * 7 + 1;
    return values;
}

// The bytes of a file the store wrote with manyValues(), made once: a sync a row is slow on a busy disk.
const std::string& manyValuesFile() {
    static const std::string bytes = [] {
        const kqtest::ContentFolder folder;
        storeValues(folder.path() / "many.db", manyValues());
        return kqtest::readFile(folder.path() / "many.db");
    }();
    return bytes;
}

// A live session's log of another file, copied beside `file`: its sets are a few (none is folded in yet), of
// every key in `theirs` to a new value.
void foreignLog(const fs::path& file, const Values& theirs) {
    const fs::path other = withSuffix(file, "-other");
    storeValues(other, theirs);
    RecordingLog log;
    kq::SqliteStore store(other, log);
    for (const auto& [key, value] : theirs) store.set(key, value + 1000);
    ASSERT_GT(fs::file_size(withSuffix(other, "-wal")), 0u);
    fs::copy_file(withSuffix(other, "-wal"), withSuffix(file, "-wal"));
}

// Bytes written over a file at `offset`, as a failing disk or a stray write would.
void overwrite(const fs::path& file, std::streamoff offset, const std::string& bytes) {
    std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(offset);
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The first page of a file of many rows, damaged by `damage`: the rows live on the other pages.
std::function<void(const fs::path&)> firstPage(std::function<void(const fs::path&)> damage) {
    return [damage](const fs::path& file) {
        writeBytes(file, manyValuesFile());
        damage(file);
    };
}

// One way to damage a file and what must survive it. Equal minKept and maxKept demand an exact
// count; a range is for damage whose loss depends on how the rows fell into pages.
struct DamagedFile {
    const char* name;
    std::function<void(const fs::path& file)> make;
    Values stored;        // what the file held before the damage
    std::size_t minKept;  // of those, how many must come back (with their own values)
    std::size_t maxKept;
    int dropped;          // rows read but not carried over, as the log tells it; -1: any
};

TEST_F(SqliteStoreTest, DamagedFileIsKeptAsideAndEveryReadableRowCarriedOver) {
    const std::vector<DamagedFile> cases{
        {"garbage bytes", [](const fs::path& file) { writeBytes(file, std::string(3000, '\x5a') + "not ours"); },
         {}, 0, 0, 0},
        {"cut to half its size",
         [](const fs::path& file) {
             storeValues(file, kStored);
             fs::resize_file(file, fs::file_size(file) / 2);
         },
         kStored, 0, 0, 0},
        {"an extra index",
         [](const fs::path& file) {
             storeValues(file, kStored);
             runSql(file, "CREATE INDEX by_value ON prefs (value);");
         },
         kStored, 2, 2, 0},
        {"statistics from ANALYZE",
         [](const fs::path& file) {
             storeValues(file, kStored);
             runSql(file, "ANALYZE;");
         },
         kStored, 2, 2, 0},
        {"table with the wrong columns",
         [](const fs::path& file) {
             runSql(file, "CREATE TABLE prefs (key TEXT, value TEXT); INSERT INTO prefs VALUES ('Mon1', 'lots');"
                          "INSERT INTO prefs VALUES ('Score1', 12);");
         },
         kStored, 0, 0, 2},
        {"one value beyond 32 bits",
         [](const fs::path& file) {
             storeValues(file, kStored);
             runSql(file, "UPDATE prefs SET value = 1099511627776 WHERE key = 'Mon1';");
         },
         {{"Score1", 12}}, 1, 1, 1},
        {"one key stored as a blob",
         [](const fs::path& file) {
             runSql(file, "CREATE TABLE prefs (key TEXT NOT NULL PRIMARY KEY, value INTEGER NOT NULL) WITHOUT ROWID;"
                          "INSERT INTO prefs VALUES ('Mon1', 77), (CAST('Score1' AS BLOB), 12);");
         },
         {{"Mon1", 77}}, 1, 1, 1},
        {"last page partly cut",
         [](const fs::path& file) {
             writeBytes(file, manyValuesFile());
             fs::resize_file(file, fs::file_size(file) - 1500);
         },
         manyValues(), 500, 599, -1},
        {"a log from another database beside an intact file",
         [](const fs::path& file) {
             storeValues(file, kStored);
             const fs::path other = withSuffix(file, "-other");
             sqlite3* db = nullptr;
             ASSERT_EQ(sqlite3_open(other.c_str(), &db), SQLITE_OK);
             // Kept open while its log is copied, so the log still holds its pages.
             EXPECT_EQ(sqlite3_exec(db, "PRAGMA journal_mode = WAL; CREATE TABLE notes (body TEXT);"
                                        "INSERT INTO notes VALUES ('someone else''s');", nullptr, nullptr, nullptr),
                       SQLITE_OK);
             fs::copy_file(withSuffix(other, "-wal"), withSuffix(file, "-wal"));
             sqlite3_close(db);
         },
         kStored, 2, 2, 0},
        // The first page holds the header and the schema; losing it must not lose the rows on the others.
        {"first page zeroed", firstPage([](const fs::path& file) { overwrite(file, 0, std::string(4096, '\0')); }),
         manyValues(), 600, 600, 0},
        {"first page of noise",
         firstPage([](const fs::path& file) {
             std::mt19937 noise(22);
             std::string bytes(4096, '\0');
             for (char& b : bytes) b = static_cast<char>(noise());
             overwrite(file, 0, bytes);
         }),
         manyValues(), 600, 600, 0},
        {"header overwritten", firstPage([](const fs::path& file) { overwrite(file, 0, std::string(100, 'x')); }),
         manyValues(), 600, 600, 0},
        {"page size in the header nonsense",
         firstPage([](const fs::path& file) { overwrite(file, 16, std::string("\x00\x07", 2)); }), manyValues(), 600,
         600, 0},
        {"schema zeroed", firstPage([](const fs::path& file) { overwrite(file, 100, std::string(3996, '\0')); }),
         manyValues(), 600, 600, 0},
        {"first page cut away",
         firstPage([](const fs::path& file) {
             const std::string bytes = kqtest::readFile(file);
             writeBytes(file, bytes.substr(4096));
         }),
         // The page that comes first now is read as the header, and what it held is gone.
         manyValues(), 450, 599, 0},
        {"the log of another progress file beside an intact file",
         [](const fs::path& file) {
             // Of the same shape, so that replayed it would read as healthy, with the other file's values.
             storeValues(file, kStored);
             foreignLog(file, {{"Mon1", 5}, {"Score1", 1}});
         },
         kStored, 2, 2, 0},
        {"garbage with a log left by a killed session",
         [](const fs::path& file) {
             // Replayed into the fresh file, that log would bring back pages of the old one.
             Values theirs;
             for (int i = 0; i < 600; i += 200) theirs["progress key " + std::to_string(100000 + i)] = i;
             foreignLog(file, theirs);
             writeBytes(file, "SQLite format 3 but not really");
         },
         {}, 0, 0, 0},
    };
    for (const DamagedFile& damaged : cases) {
        SCOPED_TRACE(damaged.name);
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        damaged.make(file_);
        std::map<std::string, std::string> original;
        for (const char* suffix : {"", "-wal"}) {
            if (fs::exists(withSuffix(file_, suffix))) original[suffix] = kqtest::readFile(withSuffix(file_, suffix));
        }
        const fs::path kept = withSuffix(file_, ".damaged-1");
        auto countKept = [&](kq::SqliteStore& store) {
            std::size_t n = 0;
            for (const auto& [key, value] : damaged.stored) {
                const std::int32_t now = store.get(key);
                if (now == value) {
                    ++n;
                } else {
                    EXPECT_EQ(now, 0) << key << " came back with a value it never had";
                }
            }
            return n;
        };
        std::size_t carried = 0;
        {
            RecordingLog log;
            kq::SqliteStore store(file_, log);
            ASSERT_EQ(log.lines.size(), 1u);
            EXPECT_NE(log.lines[0].find(kept.string()), std::string::npos) << log.lines[0];
            carried = countKept(store);
            EXPECT_GE(carried, damaged.minKept);
            EXPECT_LE(carried, damaged.maxKept);
            EXPECT_NE(log.lines[0].find("with the " + std::to_string(carried) + " rows that still read"),
                      std::string::npos) << log.lines[0];
            if (damaged.dropped >= 0) {
                EXPECT_NE(log.lines[0].find("(" + std::to_string(damaged.dropped) + " dropped)"), std::string::npos)
                    << log.lines[0];
            }
            store.set("Language", 1);
        }
        for (const auto& [suffix, bytes] : original) {
            EXPECT_EQ(kqtest::readFile(withSuffix(kept, suffix)), bytes) << "kept" << suffix;
        }
        EXPECT_FALSE(fs::exists(withSuffix(file_, ".salvage"))) << "the scratch copy is cleaned away";
        // The carried rows are in the new file, not only in memory.
        RecordingLog log;
        kq::SqliteStore store(file_, log);
        EXPECT_TRUE(log.lines.empty()) << log.lines.front();
        EXPECT_EQ(countKept(store), carried);
        EXPECT_EQ(store.get("Language"), 1);
    }
}

// An older version of the game salvaged without a plan beside the file: killed after the damaged file was moved
// aside, it left the new one waiting, which the next start puts in place.
TEST_F(SqliteStoreTest, ANewFileLeftWaitingBesideTakesItsPlace) {
    const fs::path waiting = withSuffix(file_, ".new");
    storeValues(waiting, kStored);
    ASSERT_FALSE(fs::exists(withSuffix(waiting, "-wal")));
    {
        RecordingLog log;
        kq::SqliteStore store(file_, log);
        EXPECT_TRUE(log.lines.empty()) << log.lines.front();
        EXPECT_EQ(store.get("Mon1"), 77);
        EXPECT_EQ(store.get("Score1"), 12);
        EXPECT_FALSE(fs::exists(waiting));
    }

    // Beside a file still in place it is a leftover of an interrupted salvage: it replaces nothing, and goes.
    storeValues(waiting, {{"Mon1", 5}});
    RecordingLog again;
    kq::SqliteStore reopened(file_, again);
    EXPECT_EQ(reopened.get("Mon1"), 77);
    EXPECT_FALSE(fs::exists(waiting));
}

// A plan a kill cut off while it was written was made before anything moved; one that names anything but a kept
// copy beside the file is no plan of the store's. Either way nothing moves, and the file is read as it is.
TEST_F(SqliteStoreTest, APlanThatIsNotWholeOrNamesAnythingElseMovesNothing) {
    const std::string header = "kavren-quiz set-aside 1\n";
    const std::string line = "preferences file prefs.db was damaged (it fails its check); kept it as ...\n";
    for (const std::string& plan : {header + "prefs.db.damaged-1\n" + line, header + "prefs.db-wal\n" + line + "end\n",
                                     header + "../prefs.db.damaged-1\n" + line + "end\n",
                                     header + "prefs.db.damaged-x\n" + line + "end\n"}) {
        SCOPED_TRACE(plan);
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        storeValues(file_, kStored);
        writeBytes(withSuffix(file_, ".aside"), plan);
        {
            RecordingLog log;
            kq::SqliteStore store(file_, log);
            EXPECT_TRUE(log.lines.empty()) << log.lines.front();
            EXPECT_EQ(store.get("Mon1"), 77);
            EXPECT_EQ(store.get("Score1"), 12);
        }
        std::vector<std::string> files;
        for (const auto& entry : fs::directory_iterator(folder_)) files.push_back(entry.path().filename().string());
        EXPECT_EQ(files, std::vector<std::string>{"prefs.db"});
    }
}

TEST_F(SqliteStoreTest, SecondDamagedFileDoesNotReplaceTheFirstCopy) {
    writeBytes(file_, "first damaged file");
    {
        RecordingLog log;
        kq::SqliteStore store(file_, log);
    }
    writeBytes(file_, "second damaged file");
    RecordingLog log;
    kq::SqliteStore store(file_, log);
    const fs::path second = withSuffix(file_, ".damaged-2");
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find(second.string()), std::string::npos) << log.lines[0];
    EXPECT_EQ(kqtest::readFile(withSuffix(file_, ".damaged-1")), "first damaged file");
    EXPECT_EQ(kqtest::readFile(second), "second damaged file");
}

TEST_F(SqliteStoreTest, UnwritablePlaceKeepsValuesInMemoryAndLogsOnce) {
    struct Place {
        const char* name;
        std::function<fs::path(const fs::path& folder)> make;
    };
    const std::vector<Place> places{
        // We run as root, so permissions would not stop a write; a file where a folder should be does.
        {"folder is a regular file",
         [](const fs::path& folder) {
             writeBytes(folder / "blocker", "x");
             return folder / "blocker" / "kavren-quiz" / "prefs.db";
         }},
        {"file is a folder",
         [](const fs::path& folder) {
             // The inner folder keeps prefs.db from being empty, so a plain remove cannot clear it
             // away. The end of the test checks that it is still there.
             fs::create_directories(folder / "prefs.db" / "inside");
             return folder / "prefs.db";
         }},
    };
    for (const Place& place : places) {
        SCOPED_TRACE(place.name);
        const fs::path file = place.make(folder_);
        RecordingLog log;
        kq::SqliteStore store(file, log);
        // Forty sets in all, ending at 20 and 40, and still one log line: the failure is reported
        // once, not per set.
        for (std::int32_t coins = 1; coins <= 20; ++coins) {
            store.set("Mon1", coins);
            store.set("Score1", coins * 2);
        }
        EXPECT_EQ(store.get("Mon1"), 20);
        EXPECT_EQ(store.get("Score1"), 40);
        EXPECT_EQ(log.lines.size(), 1u);
        EXPECT_FALSE(fs::exists(withSuffix(file, ".damaged-1"))) << "an unwritable place is not a damaged file";
    }
    EXPECT_TRUE(fs::is_directory(folder_ / "prefs.db" / "inside"));
}

TEST_F(SqliteStoreTest, FullDiskKeepsValuesInMemoryAndTheFileHealthy) {
    const auto key = [](int i) { return "a key long enough to fill pages quickly " + std::to_string(1000 + i); };
    constexpr int kKeys = 400;
    {
        RecordingLog log;
        // With default pages of 4096 bytes, three pages hold 12288 bytes, while 400 keys of 44
        // characters need 17600 for the keys alone, so the limit is met partway through the loop.
        kq::SqliteStore store(file_, log, kq::SqliteStoreOptions{.maxPageCount = 3});
        for (int i = 0; i < kKeys; ++i) store.set(key(i), i + 1);
        for (int i = 0; i < kKeys; ++i) ASSERT_EQ(store.get(key(i)), i + 1) << i;
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_NE(log.lines[0].find("full"), std::string::npos) << log.lines[0];
    }
    RecordingLog log;
    kq::SqliteStore store(file_, log);
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();
    // What reached the file before the disk filled is there; nothing after it was attempted.
    int saved = 0;
    while (saved < kKeys && store.get(key(saved)) == saved + 1) ++saved;
    EXPECT_GT(saved, 0);
    EXPECT_LT(saved, kKeys);
    // There must be no gaps: if the first 150 keys were saved, keys 150 to 399 all read 0. A later
    // set that slipped into the file would fail here.
    for (int i = saved; i < kKeys; ++i) EXPECT_EQ(store.get(key(i)), 0) << i;
}

}  // namespace
