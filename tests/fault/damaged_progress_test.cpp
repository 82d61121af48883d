#include <gtest/gtest.h>

#include <sqlite3.h>

#include <filesystem>
#include <string>
#include <vector>

#include "fault/game_process.h"

// The real game started on progress files that are damaged or not quite ours: it sets each aside, plays on
// with every row that still reads, and says how many it kept and dropped.

namespace {

namespace fs = std::filesystem;
using kqfault::runGame;

void runSql(const fs::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

constexpr const char* kOurTable =
    "CREATE TABLE prefs (key TEXT NOT NULL PRIMARY KEY, value INTEGER NOT NULL) STRICT, WITHOUT ROWID;"
    "INSERT INTO prefs VALUES ('Mon1', 340), ('Score1', 57), ('Language', 1);";

TEST(DamagedProgress, TheGamePlaysOnWithWhatStillReads) {
    struct Case {
        const char* name;
        std::string sql;
        std::vector<std::string> answers;  // Mon1, Score1, Language
        std::string logged;
    };
    const std::vector<Case> cases{
        {"an extra index", std::string(kOurTable) + "CREATE INDEX by_value ON prefs (value);",
         {"ok 340", "ok 57", "ok 1"}, "with the 3 rows that still read (0 dropped)"},
        {"statistics from ANALYZE", std::string(kOurTable) + "ANALYZE;", {"ok 340", "ok 57", "ok 1"},
         "with the 3 rows that still read (0 dropped)"},
        {"a key stored as a blob and a value past 32 bits",
         "CREATE TABLE prefs (key TEXT NOT NULL PRIMARY KEY, value INTEGER NOT NULL) WITHOUT ROWID;"
         "INSERT INTO prefs VALUES ('Mon1', 340), (CAST('Score1' AS BLOB), 57), ('Language', 4294967296);",
         {"ok 340", "ok 0", "ok 0"}, "with the 1 rows that still read (2 dropped)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const kqfault::ScratchFolder scratch;
        const fs::path prefs = scratch.path() / "prefs.db";
        runSql(prefs, c.sql);
        const kqfault::GameRun run =
            runGame({kqfault::driveArgs(prefs), "pref Mon1\npref Score1\npref Language\npref Mon1 341\nquit\n"});
        ASSERT_TRUE(run.exitedWith(0)) << run.err;
        auto answers = run.outLines();
        ASSERT_EQ(answers.size(), 5u);
        answers.resize(3);
        EXPECT_EQ(answers, c.answers);
        EXPECT_NE(run.err.find(c.logged), std::string::npos) << run.err;
        EXPECT_TRUE(fs::exists(scratch.path() / "prefs.db.damaged-1"));

        // The next start finds a healthy file with the carried rows and the new set.
        const kqfault::GameRun next = runGame({kqfault::driveArgs(prefs), "pref Mon1\npref Score1\n"});
        ASSERT_TRUE(next.exitedWith(0)) << next.err;
        EXPECT_EQ(next.err.find("damaged"), std::string::npos) << next.err;
        EXPECT_EQ(next.outLines(), (std::vector<std::string>{"ok 341", c.answers[1]}));
    }
}

}  // namespace
