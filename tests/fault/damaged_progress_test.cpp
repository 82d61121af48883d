#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "fault/game_process.h"
#include "support/progress_file.h"

// The real game started on progress files that are damaged or not quite ours: it sets each aside, plays on
// with every row that still reads, and says how many it kept and dropped.

namespace {

namespace fs = std::filesystem;
using kqfault::runGame;
using kqtest::runSql;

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

namespace {

// A kill while a start is salvaging a large damaged file must not cost the rows it was carrying over: the next
// start finds them all.
TEST(DamagedProgress, AKillDuringSalvageLosesNoReadableRow) {
    constexpr int kRows = 20000;
    const auto key = [](int i) { return "Progress" + std::to_string(100000 + i); };
    std::string sql = std::string(kOurTable) + "CREATE INDEX by_value ON prefs (value); BEGIN;";
    for (int i = 0; i < kRows; ++i) sql += "INSERT INTO prefs VALUES ('" + key(i) + "', " + std::to_string(i) + ");";
    sql += "COMMIT;";
    std::string check;
    for (int i = 0; i < kRows; i += 997) check += "pref " + key(i) + "\n";
    check += "pref Mon1\n";

    std::mt19937 random(1225);
    const kqfault::ScratchFolder scratch;
    const fs::path prefs = scratch.path() / "prefs.db";
    runSql(prefs, sql);
    const auto starting = std::chrono::steady_clock::now();
    ASSERT_TRUE(runGame({kqfault::driveArgs(prefs), "quit\n"}).exitedWith(0));
    const auto salvage = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - starting);

    int killedMidway = 0;
    for (int round = 0; round < 12; ++round) {
        fs::remove_all(scratch.path());
        fs::create_directories(scratch.path());
        runSql(prefs, sql);
        kqfault::GameLaunch killed{kqfault::driveArgs(prefs), "quit\n"};
        // Within the part of a start that salvages (most of it), so nearly every kill lands mid-way.
        killed.killAfter =
            std::chrono::microseconds(std::uniform_int_distribution<std::chrono::microseconds::rep>(0, salvage.count() * 4 / 5)(random));
        killedMidway += runGame(killed).killed();

        const kqfault::GameRun next = runGame({kqfault::driveArgs(prefs), check});
        ASSERT_TRUE(next.exitedWith(0)) << next.err;
        const auto answers = next.outLines();
        ASSERT_EQ(answers.size(), static_cast<std::size_t>(kRows / 997 + 2));
        for (std::size_t i = 0; i + 1 < answers.size(); ++i) {
            ASSERT_EQ(answers[i], "ok " + std::to_string(i * 997)) << "round " << round << ", " << next.err;
        }
        EXPECT_EQ(answers.back(), "ok 340");
    }
    EXPECT_GE(killedMidway, 4) << "too few kills came while the game was still starting to test anything";
}

}  // namespace
