#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "fault/game_process.h"

// Kills the real game at random moments (while it starts, in the middle of bursts of sets) a couple of hundred
// times, then checks that every set it acknowledged is there and that no session found the file damaged.

namespace {

namespace fs = std::filesystem;
using kqfault::GameLaunch;
using kqfault::runGame;

std::string keyOf(int n) { return "Kill" + std::to_string(n); }

TEST(KillLoop, EveryAcknowledgedSetSurvivesAKill) {
    const kqfault::ScratchFolder scratch;
    const fs::path prefs = scratch.path() / "prefs.db";
    std::mt19937 random(20261225);
    constexpr int kKills = 200;
    constexpr int kSetsPerSession = 40;

    std::vector<int> acknowledged;  // write numbers, each under its own key with its own number as value
    std::vector<int> inFlight;      // the one set being made when the kill came: there or not, never half
    std::vector<int> neverMade;     // sent but not yet read by the game
    int next = 1;
    int killsThatLanded = 0;
    // How long a start takes in this build (sanitizers make it several times slower) sets the span the kills
    // during start-up are drawn from.
    const auto calibrating = std::chrono::steady_clock::now();
    ASSERT_TRUE(runGame({kqfault::driveArgs(scratch.path() / "calibrate.db"), "quit\n"}).exitedWith(0));
    const auto startUp =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - calibrating);
    for (int session = 0; session < kKills; ++session) {
        GameLaunch launch{kqfault::driveArgs(prefs)};
        const int first = next;
        for (int i = 0; i < kSetsPerSession; ++i, ++next) {
            launch.input += "pref " + keyOf(next) + " " + std::to_string(next) + "\n";
        }
        // One in five while it starts; the rest a moment after a random number of answers, in the middle of
        // the burst of sets.
        const bool whileStarting = random() % 5 == 0;
        launch.killAfterLines = whileStarting ? 0 : std::uniform_int_distribution<int>(1, kSetsPerSession - 5)(random);
        launch.killAfter = std::chrono::microseconds(
            std::uniform_int_distribution<std::chrono::microseconds::rep>(0, whileStarting ? startUp.count() : 300)(random));
        const kqfault::GameRun run = runGame(launch);
        ASSERT_EQ(run.err.find("damaged"), std::string::npos) << run.err;
        const std::vector<std::string> lines = run.outLines();
        ASSERT_LE(lines.size(), static_cast<std::size_t>(kSetsPerSession));
        for (std::size_t i = 0; i < lines.size(); ++i) {
            ASSERT_EQ(lines[i], "ok") << "set " << first + static_cast<int>(i);
            acknowledged.push_back(first + static_cast<int>(i));
        }
        const int unanswered = first + static_cast<int>(lines.size());
        if (unanswered < next) inFlight.push_back(unanswered);
        for (int n = unanswered + 1; n < next; ++n) neverMade.push_back(n);
        if (run.killed()) ++killsThatLanded;
    }
    // Most kills must come while the game is still working, or this loop tests nothing.
    EXPECT_GT(killsThatLanded, kKills * 3 / 4);
    EXPECT_GT(acknowledged.size(), 100u);

    GameLaunch check{kqfault::driveArgs(prefs)};
    for (int n = 1; n < next; ++n) check.input += "pref " + keyOf(n) + "\n";
    const kqfault::GameRun run = runGame(check);
    ASSERT_TRUE(run.exitedWith(0)) << run.err;
    EXPECT_EQ(run.err.find("damaged"), std::string::npos) << run.err;
    const std::vector<std::string> answers = run.outLines();
    ASSERT_EQ(answers.size(), static_cast<std::size_t>(next - 1));
    for (int n : acknowledged) EXPECT_EQ(answers[static_cast<std::size_t>(n - 1)], "ok " + std::to_string(n)) << n;
    for (int n : inFlight) {
        const std::string& answer = answers[static_cast<std::size_t>(n - 1)];
        EXPECT_TRUE(answer == "ok 0" || answer == "ok " + std::to_string(n)) << n << ": " << answer;
    }
    for (int n : neverMade) EXPECT_EQ(answers[static_cast<std::size_t>(n - 1)], "ok 0") << n;
    std::size_t setAside = 0;
    for (const auto& entry : fs::directory_iterator(scratch.path())) {
        setAside += entry.path().filename().string().find("damaged") != std::string::npos;
    }
    EXPECT_EQ(setAside, 0u);
}

}  // namespace
