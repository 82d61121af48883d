#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>

#include "fault/game_process.h"
#include "support/content_folder.h"

// The real game on a machine that will not take its writes: a file size limit, a folder it may not write in.
// Either way it plays on with the values in memory, says so once, and exits normally.

namespace {

namespace fs = std::filesystem;
using kqfault::GameLaunch;
using kqfault::runGame;

std::size_t count(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// Sets over the game's own keys, in turn, then reads them back: the last value of each.
struct Sets {
    std::string sets;
    std::string reads;
    std::vector<std::string> answers;  // to the reads
};

Sets setsOverTheGameKeys(int sets) {
    const std::vector<std::string> keys{"Mon1",     "Score1",   "Score2",  "ScoreTest",   "ScoreYes",    "ScoreMan",
                                        "ScoreArc", "Language", "Soundd",  "WindowX",     "WindowY",     "WindowWidth",
                                        "WindowHeight", "WindowFullscreen"};
    Sets made;
    std::vector<int> last(keys.size(), 0);
    for (int n = 1; n <= sets; ++n) {
        const std::size_t k = static_cast<std::size_t>(n) % keys.size();
        made.sets += "pref " + keys[k] + " " + std::to_string(n) + "\n";
        last[k] = n;
    }
    for (std::size_t k = 0; k < keys.size(); ++k) {
        made.reads += "pref " + keys[k] + "\n";
        made.answers.push_back("ok " + std::to_string(last[k]));
    }
    return made;
}

// Under a file size limit the log is folded into the file every few sets, so it never outgrows the limit README
// names (33 KiB, the log's eight pages) while the keys fit in one page of rows, as the game's do. Below that, a write
// past the limit is a full disk, not a death: the session plays on with its values, and says so once.
TEST(FileLimits, SavingGoesOnUnderAFileSizeLimitAndBelowItTheGamePlaysOn) {
    constexpr int kSets = 300;
    const Sets sets = setsOverTheGameKeys(kSets);
    struct Case {
        rlim_t limit;
        bool savesAll;
    };
    for (const Case& c : {Case{33 * 1024, true}, Case{40 * 1024, true}, Case{16 * 1024, false}}) {
        SCOPED_TRACE(std::to_string(c.limit) + " bytes");
        const kqfault::ScratchFolder scratch;
        const fs::path prefs = scratch.path() / "prefs.db";
        GameLaunch limited{kqfault::driveArgs(prefs), sets.sets + sets.reads};
        limited.fileSizeLimit = c.limit;
        const kqfault::GameRun run = runGame(limited);
        ASSERT_TRUE(run.exitedWith(0)) << "status " << run.status << ": " << run.err;
        auto lines = run.outLines();
        ASSERT_EQ(lines.size(), kSets + sets.answers.size());
        EXPECT_TRUE(std::all_of(lines.begin(), lines.begin() + kSets, [](const std::string& l) { return l == "ok"; }));
        EXPECT_EQ(std::vector<std::string>(lines.begin() + kSets, lines.end()), sets.answers)
            << "the session keeps every value";
        EXPECT_EQ(count(run.err, "cannot be saved"), c.savesAll ? 0u : 1u) << run.err;

        // The next start reads a healthy file: every value, or what was committed before the limit.
        const kqfault::GameRun after = runGame({kqfault::driveArgs(prefs), sets.reads});
        ASSERT_TRUE(after.exitedWith(0)) << after.err;
        EXPECT_TRUE(after.err.empty()) << after.err;
        if (c.savesAll) {
            EXPECT_EQ(after.outLines(), sets.answers);
        } else {
            const auto read = after.outLines();
            EXPECT_NE(read, sets.answers);
            EXPECT_TRUE(std::any_of(read.begin(), read.end(), [](const std::string& l) { return l != "ok 0"; }));
        }
    }
}

TEST(FileLimits, AReadOnlyFolderKeepsTheFileAsItWasAndTheValuesInMemory) {
    const kqfault::ScratchFolder scratch;
    const fs::path folder = scratch.path() / "progress";
    const fs::path prefs = folder / "prefs.db";
    // The file as a quit leaves it, and as a kill does: its latest sets still in the log beside it, and no index
    // of that log (a read-only folder has no room to make one).
    for (const bool killed : {false, true}) {
        SCOPED_TRACE(killed ? "after a kill" : "after a quit");
        fs::create_directories(folder);
        fs::permissions(folder, fs::perms::owner_all);
        for (const auto& entry : fs::directory_iterator(folder)) fs::remove(entry.path());
        GameLaunch first{kqfault::driveArgs(prefs), "pref Mon1 9\npref Score1 4\n"};
        std::map<fs::path, std::string> left;  // name and bytes
        const fs::path playing = scratch.path() / "playing.db";
        if (killed) {
            // The files as they stand while the game runs on are what a kill would leave.
            first.args = kqfault::driveArgs(playing);
            first.meanwhileAfterLines = 2;
            first.meanwhile = [&] {
                for (const char* suffix : {"", "-wal", "-shm"}) {
                    const fs::path from = playing.string() + suffix;
                    if (fs::exists(from)) fs::copy_file(from, prefs.string() + suffix);
                }
            };
        }
        ASSERT_TRUE(runGame(first).exitedWith(0));
        for (const auto& entry : fs::directory_iterator(folder)) left[entry.path()] = kqtest::readFile(entry.path());
        ASSERT_EQ(left.size(), killed ? 2u : 1u) << "the file, and with a kill its log";
        fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                    fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);

        GameLaunch readOnly{kqfault::driveArgs(prefs), "pref Mon1\npref Mon1 10\npref Mon1 11\npref Mon1\npref Score1\n"};
        readOnly.unprivileged = true;
        const kqfault::GameRun run = runGame(readOnly);
        ASSERT_TRUE(run.exitedWith(0)) << "status " << run.status << ": " << run.err;
        EXPECT_EQ(run.outLines(), (std::vector<std::string>{"ok 9", "ok", "ok", "ok 11", "ok 4"}));
        EXPECT_EQ(count(run.err, "cannot be saved"), 1u) << run.err;
        std::map<fs::path, std::string> after;
        for (const auto& entry : fs::directory_iterator(folder)) after[entry.path()] = kqtest::readFile(entry.path());
        EXPECT_TRUE(after == left) << "nothing written in it or beside it";
    }

    // A --prefs place whose folder cannot be made is a command line that cannot be followed: one line, status 64,
    // rather than a session whose progress silently goes nowhere.
    GameLaunch nowhere{kqfault::driveArgs(folder / "new" / "prefs.db"), "pref Mon1 3\npref Mon1\n"};
    nowhere.unprivileged = true;
    const kqfault::GameRun fresh = runGame(nowhere);
    ASSERT_TRUE(fresh.exitedWith(64)) << fresh.err;
    EXPECT_TRUE(fresh.outLines().empty());
    EXPECT_EQ(count(fresh.err, "its folder cannot be made"), 1u) << fresh.err;
    EXPECT_FALSE(fs::exists(folder / "new"));
}

}  // namespace
