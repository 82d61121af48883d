#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../fault/game_process.h"

// The real program over its offline ad network, played through the driver as a player would: the ads at start
// are dealt with, the hint is pressed, its video is watched on the overlay, and two names are gone. The network's
// frequency cap is off, so both ads of the start come as the components' own rules bring them.

namespace {

// The driver's answers, without the debug log lines printed between them.
std::vector<std::string> answers(const kqfault::GameRun& run) {
    std::vector<std::string> out;
    for (const std::string& line : run.outLines()) {
        if (line.rfind("ok", 0) == 0 || line.rfind("error", 0) == 0) out.push_back(line);
    }
    return out;
}

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The real program driven through a script on seed 3, with `options` after the usual ones; its run and answers.
struct Driven {
    kqfault::GameRun run;
    std::vector<std::string> answers;
};
Driven drive(const std::vector<std::string>& script, const std::vector<std::string>& options = {}) {
    const kqfault::ScratchFolder folder;
    std::vector<std::string> args{"--drive", "--headless", "--seed", "3", "--prefs",
                                  (folder.path() / "prefs.db").string()};
    args.insert(args.end(), options.begin(), options.end());
    std::string input;
    for (const auto& line : script) input += line + "\n";
    Driven d{kqfault::runGame({.args = args, .input = input}), {}};
    d.answers = answers(d.run);
    return d;
}

TEST(ShippedAdDrive, TheHintsVideoIsWatchedOnTheOverlayAndTwoNamesAreGone) {
    const std::vector<std::string> script = {
        "ads finish-loads",
        "advance 0.5",
        "ads",                                       // 2: the interstitial is up at start
        "click Canvas/MainMenu/PictureMode",         // 3: it takes the click, not the menu
        "ads close",
        "advance 0.2",
        "ads",                                       // 6: the start video waited for it, and is up now
        "ads skip",
        "advance 0.2",
        "click Canvas/MainMenu/PictureMode",         // 9
        "click Canvas/PictureQuiz/Menu/PlayButton",
        "advance 1",
        "click Canvas/PictureQuiz/Game/HintButton",  // 12
        "advance 0.2",
        "ads",                                       // 14: the rewarded video is on the overlay
        "shown KavrenGame.butts[0]",                 // 15..18: nothing granted while it plays
        "shown KavrenGame.butts[1]",
        "shown KavrenGame.butts[2]",
        "shown KavrenGame.butts[3]",
        "ads watch",
        "advance 0.2",
        "ads",                                       // 21
        "shown KavrenGame.butts[0]",                 // 22..25
        "shown KavrenGame.butts[1]",
        "shown KavrenGame.butts[2]",
        "shown KavrenGame.butts[3]",
        "quit",
    };
    const Driven d = drive(script, {"--ads-cap", "0"});
    const kqfault::GameRun& run = d.run;
    const std::vector<std::string>& a = d.answers;
    ASSERT_TRUE(run.exitedWith(0)) << run.err;
    ASSERT_EQ(a.size(), script.size()) << run.out << run.err;

    EXPECT_TRUE(has(a[2], "\"screen\":{\"kind\":\"interstitial\"")) << a[2];
    EXPECT_EQ(a[3].rfind("ok Canvas/MainMenu/PictureMode", 0), std::string::npos) << "the ad takes every click";
    EXPECT_TRUE(has(a[6], "\"kind\":\"placement\",\"placement\":\"rewardedVideo\"")) << a[6];
    EXPECT_EQ(a[9], "ok Canvas/MainMenu/PictureMode");
    EXPECT_EQ(a[12], "ok Canvas/PictureQuiz/Game/HintButton");
    EXPECT_TRUE(has(a[14], "\"screen\":{\"kind\":\"rewarded\"")) << a[14];
    for (std::size_t i = 15; i <= 18; ++i) EXPECT_EQ(a[i], "ok true") << "button " << i - 15;
    EXPECT_TRUE(has(a[21], "\"screen\":null")) << a[21];
    int gone = 0;
    for (std::size_t i = 22; i <= 25; ++i) gone += a[i] == "ok false" ? 1 : 0;
    EXPECT_EQ(gone, 2) << "two names are gone";
}

// A sound the game starts while an ad is up never plays (the start sound of a Play pressed just as the ad came):
// the driver's `events` lists it as silenced, not among the sounds that played. With the ad gone it plays again.
TEST(ShippedAdDrive, ASoundStartedUnderAnAdIsDroppedAndTheDriverSaysSo) {
    const std::vector<std::string> script = {
        "ads finish-loads", "advance 1", "ads", "call KavrenGame.PlayGame", "advance 0.6", "events",
        "ads close", "advance 7", "ads close", "advance 0.2", "ads", "call KavrenGame.PlayGame", "advance 0.6",
        "events", "quit",
    };
    const Driven d = drive(script);
    const kqfault::GameRun& run = d.run;
    const std::vector<std::string>& a = d.answers;
    ASSERT_TRUE(run.exitedWith(0)) << run.err;
    ASSERT_EQ(a.size(), script.size()) << run.out << run.err;
    ASSERT_TRUE(has(a[2], "\"quiet\":true,\"screen\":{")) << a[2];
    const std::string start = "[\"sounds/start.wav\",1.0]";
    // The list under `key` of an `events` answer, brackets and all; empty when there is none.
    auto part = [](const std::string& events, const std::string& key) {
        const auto at = events.find("\"" + key + "\":[");
        if (at == std::string::npos) return std::string();
        const auto from = events.find('[', at);
        int depth = 0;
        for (std::size_t i = from; i < events.size(); ++i) {
            depth += events[i] == '[' ? 1 : events[i] == ']' ? -1 : 0;
            if (depth == 0) return events.substr(from, i + 1 - from);
        }
        return std::string();
    };
    EXPECT_TRUE(has(part(a[5], "silenced"), start)) << a[5];
    EXPECT_FALSE(has(part(a[5], "sounds"), start)) << a[5];
    ASSERT_TRUE(has(a[10], "\"quiet\":false,\"screen\":null")) << a[10];
    EXPECT_TRUE(has(part(a[13], "sounds"), start)) << a[13];
    EXPECT_FALSE(has(a[13], "\"silenced\"")) << a[13];
}

// With the network's own cap (90 s unless told), a start brings one full-screen ad, not two: the start video's
// placement fills first, and the interstitial's load answers "no fill" and is tried again. The one that loads once
// the 90 s are over came too late for the start, so it waits for the next GameOver rather than coming up mid-game.
TEST(ShippedAdDrive, TheDefaultCapLetsOneUnaskedAdThroughAtStartAndTheNextWaitsForAGameOver) {
    const std::vector<std::string> script = {
        "ads finish-loads", "advance 1", "ads", "ads skip", "advance 2", "ads", "advance 100", "ads", "advance 30",
        "ads", "call AdsReward.GameOver", "advance 0.1", "ads", "quit",
    };
    const Driven d = drive(script);
    const kqfault::GameRun& run = d.run;
    const std::vector<std::string>& a = d.answers;
    ASSERT_TRUE(run.exitedWith(0)) << run.err;
    ASSERT_EQ(a.size(), script.size()) << run.out << run.err;
    EXPECT_TRUE(has(a[2], "\"cap\":90.0")) << a[2];
    EXPECT_TRUE(has(a[2], "\"screen\":{\"kind\":\"placement\"")) << a[2];
    EXPECT_TRUE(has(run.err, "HandleFailedToReceiveAd event received with message: no fill")) << run.err;
    EXPECT_TRUE(has(a[5], "\"screen\":null")) << a[5];
    EXPECT_TRUE(has(a[7], "\"screen\":null")) << "103 s in: " << a[7];
    EXPECT_TRUE(has(a[9], "\"screen\":null")) << "133 s in, the interstitial has loaded but waits: " << a[9];
    EXPECT_TRUE(has(a[9], "\"kind\":\"interstitial\",\"stage\":\"loaded\"")) << a[9];
    EXPECT_TRUE(has(a[12], "\"screen\":{\"kind\":\"interstitial\"")) << "the GameOver shows it: " << a[12];
}

}  // namespace
