#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "fault/game_process.h"

// Two copies of the real game on one progress file. The first holds the file while it plays; the second, started
// meanwhile, refuses in one line and touches nothing; every set the first acknowledged is there afterwards.

namespace {

namespace fs = std::filesystem;
using kqfault::GameLaunch;
using kqfault::runGame;

TEST(SecondCopy, ASecondCopyRefusesToStartAndTheFirstLosesNothing) {
    const kqfault::ScratchFolder scratch;
    const fs::path prefs = scratch.path() / "prefs.db";
    constexpr int kSets = 40;
    GameLaunch first{kqfault::driveArgs(prefs)};
    for (int n = 1; n <= kSets; ++n) first.input += "pref Mon1 " + std::to_string(n) + "\n";
    kqfault::GameRun second;
    first.meanwhileAfterLines = kSets;
    first.meanwhile = [&] { second = runGame({kqfault::driveArgs(prefs), "pref Mon1\npref Mon1 500\npref Score1 3\n"}); };
    const kqfault::GameRun run = runGame(first);

    ASSERT_TRUE(run.exitedWith(0)) << run.err;
    EXPECT_EQ(run.outLines(), std::vector<std::string>(kSets, "ok"));
    EXPECT_TRUE(run.err.empty()) << run.err;
    EXPECT_TRUE(second.exitedWith(75)) << "status " << second.status << ": " << second.err;
    EXPECT_TRUE(second.outLines().empty());
    EXPECT_EQ(second.err, "kavren-quiz: another copy of the game is playing on " + prefs.string() +
                              "; only one can at a time\n");

    // Once the first has quit, a copy starts as ever, on every value the first acknowledged and nothing else.
    const kqfault::GameRun after = runGame({kqfault::driveArgs(prefs), "pref Mon1\npref Score1\n"});
    ASSERT_TRUE(after.exitedWith(0)) << after.err;
    EXPECT_TRUE(after.err.empty()) << after.err;
    EXPECT_EQ(after.outLines(), (std::vector<std::string>{"ok " + std::to_string(kSets), "ok 0"}));
    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(scratch.path())) files.push_back(entry.path().filename().string());
    EXPECT_EQ(files, std::vector<std::string>{"prefs.db"});
}

}  // namespace
