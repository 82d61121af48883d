#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "platform/sqlite_store.h"

namespace {

namespace fs = std::filesystem;

class RecordingLog final : public kq::Log {
public:
    void line(std::string_view text) override { lines.emplace_back(text); }
    bool mentions(std::string_view part) const {
        for (const auto& l : lines) {
            if (l.find(part) != std::string::npos) return true;
        }
        return false;
    }
    std::vector<std::string> lines;
};

std::string readBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Builds fixture files the way another program (or a bad disk) would leave them.
void rawExec(const fs::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    const int code = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
    const std::string message = error ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    ASSERT_EQ(code, SQLITE_OK) << message;
}

class SqliteStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "kq-store-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        file = folder / "progress.db";
    }
    void TearDown() override { fs::remove_all(folder); }

    // A healthy store file already holding Mon1 = 12 and Score1 = 34.
    void writeHealthyFile() {
        RecordingLog quiet;
        kq::SqliteStore store(file, quiet);
        store.set("Mon1", 12);
        store.set("Score1", 34);
    }

    fs::path folder;
    fs::path file;
    RecordingLog log;
};

TEST_F(SqliteStoreTest, ValuesSurviveReopenExactly) {
    const fs::path nested = folder / "not" / "yet" / "there.db";
    struct Case {
        const char* key;
        std::int32_t value;
    };
    const Case cases[] = {
        {"Mon1", 1},
        {"mon1", 2},  // keys are case-sensitive
        {"Score1", std::numeric_limits<std::int32_t>::max()},
        {"ScoreArc", std::numeric_limits<std::int32_t>::min()},
        {"it's \"quoted\"", 5},  // keys are bound, never spliced into SQL
        {"Soundd", 0},           // a stored 0 is still stored
    };
    {
        kq::SqliteStore store(nested, log);
        ASSERT_TRUE(store.persistent());
        EXPECT_EQ(store.get("Mon1"), 0);
        store.set("Mon1", 99);  // overwritten below
        for (const auto& c : cases) store.set(c.key, c.value);
    }
    kq::SqliteStore reopened(nested, log);
    for (const auto& c : cases) EXPECT_EQ(reopened.get(c.key), c.value) << c.key;
    EXPECT_EQ(reopened.get("Language"), 0);
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(SqliteStoreTest, SetIsOnDiskBeforeACrash) {
    EXPECT_EXIT(
        {
            RecordingLog childLog;
            auto* store = new kq::SqliteStore(file, childLog);  // never destroyed: the process dies
            store->set("Mon1", 41);
            store->set("Mon1", 42);
            std::raise(SIGKILL);
        },
        ::testing::KilledBySignal(SIGKILL), "");
    kq::SqliteStore reopened(file, log);
    EXPECT_EQ(reopened.get("Mon1"), 42);
}

TEST_F(SqliteStoreTest, EmptyFileIsAFreshStoreNotDamage) {
    writeBytes(file, "");
    {
        kq::SqliteStore store(file, log);
        EXPECT_TRUE(store.persistent());
        store.set("Mon1", 3);
    }
    EXPECT_TRUE(log.lines.empty());
    EXPECT_FALSE(fs::exists(folder / "progress.db.damaged"));
    EXPECT_EQ(kq::SqliteStore(file, log).get("Mon1"), 3);
}

TEST_F(SqliteStoreTest, DamagedFileIsKeptAsideAndReplaced) {
    struct Case {
        const char* name;
        void (*damage)(const fs::path&);
    };
    const Case cases[] = {
        {"not a database", [](const fs::path& f) { writeBytes(f, std::string(3000, 'x')); }},
        {"scribbled table page",
         [](const fs::path& f) {
             std::string bytes = readBytes(f);
             ASSERT_GE(bytes.size(), 8192u);
             bytes.replace(4096, 4096, std::string(4096, '\xff'));
             writeBytes(f, bytes);
         }},
        {"someone else's table",
         [](const fs::path& f) {
             fs::remove(f);
             rawExec(f, "CREATE TABLE preferences (name TEXT, setting TEXT, changed INTEGER)");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(folder);
        fs::create_directories(folder);
        writeHealthyFile();
        c.damage(file);
        const std::string damagedBytes = readBytes(file);

        RecordingLog openLog;
        {
            kq::SqliteStore store(file, openLog);
            EXPECT_TRUE(store.persistent());
            store.set("Score2", 8);
        }
        EXPECT_TRUE(openLog.mentions("damaged"));
        EXPECT_EQ(readBytes(folder / "progress.db.damaged"), damagedBytes);

        RecordingLog reopenLog;
        kq::SqliteStore reopened(file, reopenLog);
        EXPECT_EQ(reopened.get("Score2"), 8);
        EXPECT_TRUE(reopenLog.lines.empty());
    }
}

TEST_F(SqliteStoreTest, ReadableValuesAreCarriedOutOfADamagedFile) {
    // Our rows sit on an intact page; the damage is in another table further along the file.
    rawExec(file,
            "CREATE TABLE preferences (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) STRICT, WITHOUT ROWID;"
            "INSERT INTO preferences VALUES ('Mon1', 77), ('Score1', 5);"
            "CREATE TABLE scrap (payload BLOB);"
            "INSERT INTO scrap VALUES (zeroblob(20000));");
    std::string bytes = readBytes(file);
    bytes.replace(bytes.size() - 4096, 4096, std::string(4096, '\xee'));
    writeBytes(file, bytes);

    { kq::SqliteStore store(file, log); }
    ASSERT_TRUE(log.mentions("damaged"));
    kq::SqliteStore reopened(file, log);
    EXPECT_EQ(reopened.get("Mon1"), 77);
    EXPECT_EQ(reopened.get("Score1"), 5);
}

TEST_F(SqliteStoreTest, DamageNeverOverwritesAnEarlierDamagedCopy) {
    writeBytes(folder / "progress.db.damaged", "first");
    writeBytes(file, std::string(3000, 'x'));

    { kq::SqliteStore store(file, log); }
    EXPECT_EQ(readBytes(folder / "progress.db.damaged"), "first");
    EXPECT_EQ(readBytes(folder / "progress.db.damaged-2"), std::string(3000, 'x'));
}

TEST_F(SqliteStoreTest, DamageDuringARunLosesNothingSetSoFar) {
    {
        kq::SqliteStore store(file, log);
        store.set("Score1", 9);
        writeBytes(file, std::string(8192, 'x'));  // the disk goes bad under a running game
        store.set("Mon1", 3);
        EXPECT_EQ(store.get("Score1"), 9);
        EXPECT_TRUE(store.persistent());
    }
    EXPECT_TRUE(log.mentions("damaged"));
    EXPECT_EQ(readBytes(folder / "progress.db.damaged"), std::string(8192, 'x'));
    kq::SqliteStore reopened(file, log);
    EXPECT_EQ(reopened.get("Score1"), 9);
    EXPECT_EQ(reopened.get("Mon1"), 3);
}

TEST_F(SqliteStoreTest, UnusablePlaceKeepsValuesForTheRun) {
    struct Case {
        const char* name;
        fs::path (*place)(const fs::path& folder);
    };
    const Case cases[] = {
        {"path is a folder",
         [](const fs::path& f) {
             fs::create_directories(f / "taken");
             return f / "taken";
         }},
        {"parent is a file",
         [](const fs::path& f) {
             writeBytes(f / "plain", "x");
             return f / "plain" / "progress.db";
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingLog placeLog;
        kq::SqliteStore store(c.place(folder), placeLog);
        EXPECT_FALSE(store.persistent());
        EXPECT_TRUE(placeLog.mentions("cannot use"));
        store.set("Mon1", 6);
        EXPECT_EQ(store.get("Mon1"), 6);
        EXPECT_EQ(store.get("Score1"), 0);
    }
}

TEST_F(SqliteStoreTest, SetsBlockedByALockAreWrittenWithTheNextSet) {
    kq::SqliteStore store(file, log);
    store.set("Language", 1);

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    store.set("Mon1", 10);
    store.set("Mon1", 11);
    EXPECT_EQ(store.get("Mon1"), 11);
    EXPECT_EQ(log.lines.size(), 1u) << "a failing disk is logged once";
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    store.set("Score1", 4);
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_TRUE(log.mentions("takes saves again"));
    kq::SqliteStore reopened(file, log);
    EXPECT_EQ(reopened.get("Mon1"), 11);
    EXPECT_EQ(reopened.get("Score1"), 4);
    EXPECT_EQ(reopened.get("Language"), 1);
}

TEST_F(SqliteStoreTest, StoredValuesThatAreNotInt32ReadAsAbsent) {
    rawExec(file,
            "CREATE TABLE preferences (key TEXT PRIMARY KEY NOT NULL, value);"
            "INSERT INTO preferences VALUES ('Mon1', 'lots'), ('Score1', 5000000000), ('Score2', 1.5),"
            " ('ScoreYes', 7);");
    kq::SqliteStore store(file, log);
    EXPECT_EQ(store.get("Mon1"), 0);
    EXPECT_EQ(store.get("Score1"), 0);
    EXPECT_EQ(store.get("Score2"), 0);
    EXPECT_EQ(store.get("ScoreYes"), 7);
    EXPECT_TRUE(log.mentions("\"Score1\""));
    EXPECT_FALSE(fs::exists(folder / "progress.db.damaged")) << "one bad row is not a damaged file";
}

}  // namespace
