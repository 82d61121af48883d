/*
 * Runs the game with a screenshot request against targets that refuse the write, then checks the
 * exit status, the error text and that an earlier picture survives. Command-line runs are built by
 * screenshotRun, changed by a case's fault and carried out by runGame. The driven run sends its
 * commands as input and reads one answer line per command from the output.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "fault/game_process.h"
#include "support/content_folder.h"

// A screenshot the machine would not take is an error, never a truncated picture reported as written.

namespace {

namespace fs = std::filesystem;
using kqfault::GameLaunch;
using kqfault::runGame;

std::vector<std::string> namesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

GameLaunch screenshotRun(const fs::path& scratch, const fs::path& shot) {
    std::vector<std::string> args = kqfault::driveArgs(scratch / "prefs.db");
    // Counts on driveArgs putting its driving switch first; if that order changes, a different
    // argument is lost here.
    args.erase(args.begin());  // not driven: two frames, then the picture
    args.insert(args.end(), {"--frames", "2", "--screenshot", shot.string()});
    return GameLaunch{args};
}

TEST(Screenshot, AWriteThatFailsIsAnErrorAndLeavesNoPartialPicture) {
    const kqfault::ScratchFolder scratch;
    const fs::path shots = scratch.path() / "shots";
    fs::create_directories(shots);
    const fs::path shot = shots / "screen.png";
    const std::string earlier = "an earlier screenshot, kept whole";
    std::ofstream(shot, std::ios::binary) << earlier;
    // Opening a pipe for writing blocks while nobody reads it. It lies outside shots, so the
    // folder listing below still holds just the picture.
    ASSERT_EQ(mkfifo((scratch.path() / "pipe").c_str(), 0644), 0);

    struct Case {
        const char* name;
        fs::path file;
        std::function<void(GameLaunch&)> fault;
    };
    const std::vector<Case> cases{
        {"a full disk", "/dev/full", [](GameLaunch&) {}},
        {"a pipe that nobody reads", scratch.path() / "pipe", [](GameLaunch&) {}},  // must not hang
        {"a file size limit smaller than the picture", shot, [](GameLaunch& l) { l.fileSizeLimit = 1000; }},
        {"a read-only folder", shot, [&shots](GameLaunch& l) {
             // This case has to come last: the folder stays read-only until the permissions are
             // given back after the loop.
             fs::permissions(shots, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                             fs::perm_options::remove);
             // Root ignores permission bits, so the game must run without that privilege for the
             // folder to refuse it.
             l.unprivileged = true;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameLaunch launch = screenshotRun(scratch.path(), c.file);
        c.fault(launch);
        const kqfault::GameRun run = runGame(launch);
        EXPECT_TRUE(run.exitedWith(1)) << "status " << run.status << ": " << run.err;
        EXPECT_NE(run.err.find("cannot write " + c.file.string()), std::string::npos) << run.err;
        EXPECT_EQ(kqtest::readFile(shot), earlier);
        EXPECT_EQ(namesIn(shots), std::vector<std::string>{"screen.png"}) << "no temporary left beside it";
    }

    // The same launch without a fault must succeed and replace the earlier text, which shows that
    // the failures above come from the faults.
    fs::permissions(shots, fs::perms::owner_all, fs::perm_options::add);
    const kqfault::GameRun run = runGame(screenshotRun(scratch.path(), shot));
    ASSERT_TRUE(run.exitedWith(0)) << run.err;
    EXPECT_EQ(kqtest::readFile(shot).substr(0, 8), "\x89PNG\r\n\x1a\n");
    // More than the 1000 bytes allowed in the size limit case, so that limit really was too small
    // for the picture.
    EXPECT_GT(fs::file_size(shot), 1000u);
    EXPECT_EQ(namesIn(shots), std::vector<std::string>{"screen.png"});
}

TEST(Screenshot, TheDriverAnswersAnErrorAndPlaysOn) {
    const kqfault::ScratchFolder scratch;
    const fs::path shot = scratch.path() / "driven.png";
    const kqfault::GameRun run =
        runGame({kqfault::driveArgs(scratch.path() / "prefs.db"),
                 "screenshot /dev/full\nscreenshot " + shot.string() + "\nshown Canvas/Panel\nquit\n"});
    ASSERT_TRUE(run.exitedWith(0)) << run.err;
    const auto lines = run.outLines();
    // Four commands, four answers: the failed screenshot neither ends the run nor swallows a later
    // answer.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].rfind(R"(error: could not write "/dev/full": )", 0), 0u) << lines[0];
    EXPECT_EQ(lines[1], "ok");
    EXPECT_EQ(lines[2], "ok false");
    EXPECT_EQ(kqtest::readFile(shot).substr(0, 4), "\x89PNG");
}

}  // namespace
