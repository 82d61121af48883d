#include <gtest/gtest.h>

#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <future>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "fault/game_process.h"
#include "support/content_folder.h"

// A salvage stopped at any one of its file-system steps, killed there or failed there, is finished by the next
// start: every row comes back, what the log says is true, and nothing is left but the new file and the damaged
// one kept with its log. strace stops the real game at each step (its fault injection, on the files of the
// progress folder alone).

namespace {

namespace fs = std::filesystem;
using kqfault::GameLaunch;
using kqfault::runGame;

constexpr int kRows = 300;

std::string keyOf(int i) { return "Key" + std::to_string(1000 + i); }

void exec(sqlite3* db, const std::string& sql) {
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
}

std::string insertRows(int from, int to) {
    std::string sql;
    for (int i = from; i < to; ++i) sql += "INSERT INTO prefs VALUES ('" + keyOf(i) + "', " + std::to_string(i) + ");";
    return sql;
}

// A file the store cannot take as it is (an index it does not expect), with half its rows still in its own log,
// as a kill leaves it: the log starts with the file's next number on its first page, as the store's logs do.
void makeDamaged(const fs::path& prefs) {
    const fs::path source = prefs.parent_path().string() + "-source.db";
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(source.c_str(), &db), SQLITE_OK);
    exec(db, "PRAGMA journal_mode = WAL; PRAGMA user_version = 41;"
             "CREATE TABLE prefs (key TEXT NOT NULL PRIMARY KEY, value INTEGER NOT NULL) STRICT, WITHOUT ROWID;"
             "CREATE INDEX by_value ON prefs (value); BEGIN;" + insertRows(0, kRows / 2) + "COMMIT;"
             "PRAGMA wal_checkpoint(TRUNCATE);"
             "BEGIN; PRAGMA user_version = 42;" + insertRows(kRows / 2, kRows) + "COMMIT;");
    fs::copy_file(source, prefs);
    fs::copy_file(source.string() + "-wal", prefs.string() + "-wal");
    sqlite3_close(db);
    fs::remove(source);
}

struct Step {
    std::string call;
    int nth;  // of that call on the progress folder's files, as strace counts them
};

// The calls on the watched files, in the order a whole salvage makes them; those that did nothing (a removal of
// a file that is not there) are no steps of their own.
std::vector<Step> stepsIn(const fs::path& trace) {
    std::vector<Step> steps;
    std::map<std::string, int> seen;
    std::ifstream in(trace);
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string pid, call;
        words >> pid >> call;
        if (call.empty() || call.find('(') == std::string::npos || call.rfind("<...", 0) == 0) continue;
        call = call.substr(0, call.find('('));
        const int nth = ++seen[call];
        if (line.find("= -1 ENOENT") == std::string::npos) steps.push_back({call, nth});
    }
    return steps;
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("strace: ", 0) != 0) lines.push_back(line);
    }
    return lines;
}

// A progress folder of its own, and strace's options to watch every file a salvage in it may touch.
struct Progress {
    explicit Progress(const fs::path& where) : folder(where), prefs(where / "prefs.db") {
        watched = {"-P", folder.string()};
        for (const char* name : {"", ".new", ".salvage", ".damaged-1", ".damaged-2"}) {
            for (const char* side : {"", "-wal", "-shm", "-journal"}) {
                watched.insert(watched.end(), {"-P", prefs.string() + name + side});
            }
        }
        watched.insert(watched.end(), {"-P", prefs.string() + ".aside"});
    }

    std::vector<std::string> underStrace(std::vector<std::string> options) const {
        // A sanitizer build's leak check cannot work under a tracer.
        std::vector<std::string> wrapper{"env", "ASAN_OPTIONS=detect_leaks=0", "strace", "-f", "-qq"};
        wrapper.insert(wrapper.end(), options.begin(), options.end());
        wrapper.insert(wrapper.end(), watched.begin(), watched.end());
        return wrapper;
    }

    void startDamaged() const {
        fs::remove_all(folder);
        fs::create_directories(folder);
        makeDamaged(prefs);
    }

    fs::path folder;
    fs::path prefs;
    std::vector<std::string> watched;
};

constexpr const char* kCalls =
    "openat,write,pwrite64,writev,fsync,fdatasync,rename,renameat,renameat2,unlink,unlinkat,ftruncate,sendfile,"
    "copy_file_range";

// Stops a salvage with `fault` at `step`, then checks what the next start finds.
void stopAndStartAgain(const Progress& p, const std::string& fault, const Step& step) {
    SCOPED_TRACE(fault + " at " + step.call + " #" + std::to_string(step.nth));
    p.startDamaged();
    const std::string damaged = kqtest::readFile(p.prefs);
    const std::string damagedLog = kqtest::readFile(p.prefs.string() + "-wal");
    GameLaunch stopped{kqfault::driveArgs(p.prefs), "quit\n"};
    stopped.wrapper = p.underStrace({"-o", "/dev/null", "-e", "trace=" + step.call, "-e",
                                     "inject=" + step.call + ":" + fault + ":when=" + std::to_string(step.nth)});
    const kqfault::GameRun first = runGame(stopped);
    std::string check;
    std::vector<std::string> rows;
    for (int i = 0; i < kRows; ++i) {
        check += "pref " + keyOf(i) + "\n";
        rows.push_back("ok " + std::to_string(i));
    }
    const kqfault::GameRun next = runGame({kqfault::driveArgs(p.prefs), check});
    ASSERT_TRUE(next.exitedWith(0)) << next.err;
    ASSERT_EQ(next.outLines(), rows) << next.err;

    // Each line says what happened; the salvage's own line is said by one start or the other.
    const std::string truth = "kept it as " + p.prefs.string() + ".damaged-1 and started a new one with the " +
                              std::to_string(kRows) + " rows that still read (0 dropped)";
    std::vector<std::string> said = linesOf(first.err);
    const std::vector<std::string> nextSaid = linesOf(next.err);
    said.insert(said.end(), nextSaid.begin(), nextSaid.end());
    EXPECT_LE(nextSaid.size(), 1u) << next.err;
    EXPECT_TRUE(std::any_of(said.begin(), said.end(), [&](const std::string& l) { return l.find(truth) != std::string::npos; }))
        << first.err << next.err;
    for (const std::string& line : said) {
        const bool salvaged = line.find(truth) != std::string::npos;
        const bool keptInMemory = line.find("keeping values in memory this session") != std::string::npos;
        EXPECT_TRUE(salvaged || keptInMemory) << line;
    }

    std::set<std::string> left;
    for (const auto& entry : fs::directory_iterator(p.folder)) left.insert(entry.path().filename().string());
    EXPECT_EQ(left, (std::set<std::string>{"prefs.db", "prefs.db.damaged-1", "prefs.db.damaged-1-wal"}));
    EXPECT_EQ(kqtest::readFile(p.prefs.string() + ".damaged-1"), damaged);
    EXPECT_EQ(kqtest::readFile(p.prefs.string() + ".damaged-1-wal"), damagedLog);
}

TEST(DamagedProgress, ASalvageStoppedAtAnyStepIsFinishedByTheNextStart) {
    const kqfault::ScratchFolder scratch;
    const Progress whole(scratch.path() / "whole");
    whole.startDamaged();
    const fs::path trace = scratch.path() / "salvage.trace";
    GameLaunch traced{kqfault::driveArgs(whole.prefs), "quit\n"};
    traced.wrapper = whole.underStrace({"-o", trace.string(), "-e", std::string("trace=") + kCalls});
    const kqfault::GameRun run = runGame(traced);
    ASSERT_TRUE(run.exitedWith(0)) << "is strace there? " << run.err;
    const std::vector<Step> steps = stepsIn(trace);
    // Reading the damaged file and copying it, making the new file, the plan, the moves, the new file's log.
    ASSERT_GE(steps.size(), 30u);

    // A kill and a failure at every step, four at a time, each in a folder of its own.
    constexpr std::size_t kWorkers = 4;
    std::vector<std::future<void>> workers;
    for (std::size_t w = 0; w < kWorkers; ++w) {
        workers.push_back(std::async(std::launch::async, [&, w] {
            const Progress p(scratch.path() / ("progress-" + std::to_string(w)));
            for (std::size_t i = w; i < 2 * steps.size(); i += kWorkers) {
                stopAndStartAgain(p, i < steps.size() ? "signal=KILL" : "error=EIO", steps[i % steps.size()]);
            }
        }));
    }
    for (auto& worker : workers) worker.get();
}

}  // namespace
