#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "fault/game_process.h"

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

std::string readBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string setsThenRead(int sets) {
    std::string script;
    for (int n = 1; n <= sets; ++n) script += "pref Mon1 " + std::to_string(n) + "\n";
    return script + "pref Mon1\nquit\n";
}

TEST(FileLimits, AFileSizeLimitIsAFullDiskNotADeath) {
    const kqfault::ScratchFolder scratch;
    const fs::path prefs = scratch.path() / "prefs.db";
    GameLaunch limited{kqfault::driveArgs(prefs), setsThenRead(50)};
    limited.fileSizeLimit = 64000;  // room for the log's index and a few sets, not for fifty
    const kqfault::GameRun run = runGame(limited);
    ASSERT_TRUE(run.exitedWith(0)) << "status " << run.status << ": " << run.err;
    const auto lines = run.outLines();
    ASSERT_EQ(lines.size(), 52u);
    EXPECT_TRUE(std::all_of(lines.begin(), lines.begin() + 50, [](const std::string& l) { return l == "ok"; }));
    EXPECT_EQ(lines[50], "ok 50") << "the session keeps every value";
    EXPECT_EQ(count(run.err, "cannot be saved"), 1u) << run.err;

    // What was committed before the limit is there, in a healthy file.
    const kqfault::GameRun after = runGame({kqfault::driveArgs(prefs), "pref Mon1\n"});
    ASSERT_TRUE(after.exitedWith(0)) << after.err;
    EXPECT_TRUE(after.err.empty()) << after.err;
    ASSERT_EQ(after.outLines().size(), 1u);
    const int saved = std::stoi(after.outLines()[0].substr(3));
    EXPECT_GT(saved, 0);
    EXPECT_LT(saved, 50);
}

TEST(FileLimits, AReadOnlyFolderKeepsTheFileAsItWasAndTheValuesInMemory) {
    const kqfault::ScratchFolder scratch;
    const fs::path folder = scratch.path() / "progress";
    const fs::path prefs = folder / "prefs.db";
    const kqfault::GameRun first = runGame({kqfault::driveArgs(prefs), "pref Mon1 9\npref Score1 4\nquit\n"});
    ASSERT_TRUE(first.exitedWith(0)) << first.err;
    const std::string before = readBytes(prefs);
    ASSERT_FALSE(before.empty());
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);

    GameLaunch readOnly{kqfault::driveArgs(prefs), "pref Mon1\npref Mon1 10\npref Mon1 11\npref Mon1\npref Score1\n"};
    readOnly.unprivileged = true;
    const kqfault::GameRun run = runGame(readOnly);
    ASSERT_TRUE(run.exitedWith(0)) << "status " << run.status << ": " << run.err;
    EXPECT_EQ(run.outLines(), (std::vector<std::string>{"ok 9", "ok", "ok", "ok 11", "ok 4"}));
    EXPECT_EQ(count(run.err, "cannot be saved"), 1u) << run.err;
    EXPECT_EQ(readBytes(prefs), before);
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder)) ++files;
    EXPECT_EQ(files, 1u) << "nothing written beside it";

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
