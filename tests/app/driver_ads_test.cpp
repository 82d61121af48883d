/*
 * Drives a small scene through the text driver and checks the `ads` commands by their answers. The
 * rig puts an offline ad network into the scene's services and hands the same network to the
 * driver's hooks, so a scripted `ads` line and the component's own ad calls act on the same ads.
 * Each test sends a table of commands as one script and compares the answers in order. A finished
 * load or an ended ad is followed by `frames 1` in these scripts before its effect is read.
 */
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/drive_log.h"
#include "app/drive_script.h"
#include "app/driver.h"
#include "offline_ads/offline_ad_network.h"
#include "offline_ads/quiet_audio.h"
#include "platform/engine_types.h"
#include "support/fakes.h"

namespace {

// A component that keeps one rewarded ad loaded and counts what it hears, as the reward components do.
class Watcher final : public kq::Component {
public:
    std::int32_t rewards = 0;
    std::int32_t closes = 0;
    std::unique_ptr<kq::RewardedAd> ad;

    void onStart() override { reload(); }
    // Does nothing while the ad is still loading, so a script has to finish the load and run a
    // frame before calling it.
    void watch() {
        if (ad->isLoaded()) ad->show();
    }

private:
    void reload() {
        ad = services().adUnits->createRewardedAd("unit");
        ad->onEarnedReward([this](const kq::RewardItem&) { ++rewards; });
        ad->onClosed([this] {
            // The next load starts within the close itself, which is why the first session ends
            // with ad 2 in the "loading" stage.
            ++closes;
            reload();
        });
        ad->load(kq::AdRequest{});
    }
};

// Member order matters: `quiet` and `log` are built from `world`, and `scene`, declared after the
// network, log and audio it is given, is destroyed before them.
struct AdDriveRig {
    kqtest::World world;
    kq::QuietAudio quiet{world.audio};
    kq::OfflineAdNetwork network{{}};
    kavren::app::AppControl control;
    kavren::app::DriveLog log{world.log};
    kq::Registry registry;
    std::unique_ptr<kq::Scene> scene;
    kavren::app::DriverHooks hooks;

    AdDriveRig() {
        kq::registerEngineTypes(registry);
        // These strings are the names the scripts use, as in `field Watcher.rewards` and `call
        // Watcher.Watch`.
        registry.component<Watcher>("Watcher")
            .field("rewards", &Watcher::rewards)
            .field("closes", &Watcher::closes)
            .op("Watch", &Watcher::watch);
        kq::Services services{world.store, world.random, log, quiet, world.keys, world.app};
        // Set before the scene is built, because Watcher's onStart() uses `adUnits` without
        // checking it for null.
        services.adUnits = &network.adUnits();
        services.placementAds = &network.placements();
        scene = std::make_unique<kq::Scene>(services);
        scene->root().addChild("Game").add<Watcher>();
        network.attach(*scene, &quiet);
        hooks.ads = &network;
    }
};

struct Exchange {
    std::string command;
    std::string answer;  // the answer, or a part of it that must be there when it starts with '~'
};

// Needs one answer line per command, so a script comment, which gets no answer, cannot go in the
// table. The sizes are asserted first because the loop indexes both lists together.
void expectSession(AdDriveRig& rig, const std::vector<Exchange>& table) {
    std::string script;
    for (const auto& e : table) script += e.command + "\n";
    const auto answers = kqtest::drive(rig, script);
    ASSERT_EQ(answers.size(), table.size());
    for (std::size_t i = 0; i < table.size(); ++i) {
        const std::string& want = table[i].answer;
        if (!want.empty() && want[0] == '~') {
            EXPECT_NE(answers[i].find(want.substr(1)), std::string::npos) << table[i].command << " -> " << answers[i];
        } else {
            EXPECT_EQ(answers[i], want) << table[i].command;
        }
    }
}

TEST(DriverAds, AVideoWatchedToTheEndThroughTheDriverPaysOnce) {
    AdDriveRig rig;
    expectSession(rig, {
        {"ads", R"(~"ads":[{"id":1,"kind":"rewarded","stage":"loading"}])"},
        {"ads finish-loads", "ok 1"},
        {"frames 1", "ok"},
        {"ads", R"(~"stage":"loaded")"},
        {"ads watch", "error: no ad on screen"},
        {"call Watcher.Watch", "ok"},
        {"ads", R"(~"quiet":true,"screen":{"kind":"rewarded","elapsed":0.0,"ended":false,"close":false)"},
        {"key escape down", "ok ad"},
        {"ads watch", "ok"},
        {"frames 1", "ok"},
        {"field Watcher.rewards", "ok 1"},
        {"field Watcher.closes", "ok 1"},
        {"ads", R"(~"quiet":false,"screen":null)"},
        {"ads", R"(~{"id":2,"kind":"rewarded","stage":"loading"})"},
    });
    EXPECT_FALSE(rig.world.keys.held("escape")) << "the key went to the ad, not the game";
}

// A fresh rig for each command keeps the expected counts at 0 rewards and 1 close; the trace names
// the command that failed.
TEST(DriverAds, SkipAndCloseLeaveWithoutTheReward) {
    for (const char* hand : {"ads skip", "ads close"}) {
        SCOPED_TRACE(hand);
        AdDriveRig rig;
        expectSession(rig, {
            {"ads finish-loads", "ok 1"},
            {"frames 1", "ok"},
            {"call Watcher.Watch", "ok"},
            {hand, "ok"},
            {"frames 1", "ok"},
            {"field Watcher.rewards", "ok 0"},
            {"field Watcher.closes", "ok 1"},
        });
    }
}

TEST(DriverAds, FillAndAFailedLoadAreTheDriversToSet) {
    AdDriveRig rig;
    expectSession(rig, {
        {"ads fail-next the tide is out", "ok"},
        {"ads finish-loads", "ok 1"},
        {"frames 1", "ok"},
        {"ads", R"(~"stage":"failed")"},
        {"ads fill slow", "ok"},
        {"ads", R"(~{"fill":"slow")"},
        {"ads fill sometimes", R"(error: ads fill needs one of full|none|flaky|slow, not "sometimes")"},
        {"ads fail-next", "error: ads fail-next needs a message"},
        {"ads watch now", "error: ads watch takes nothing after it"},
        {"ads dance", R"(error: ads knows fill, finish-loads, fail-next, watch, skip and close, not "dance")"},
        {"ads", R"(~"banner":{"position":"bottom-center","loaded":false,"loading":false,"shown":false})"},
    });
}

TEST(DriverAds, ASessionWithoutANetworkSaysSo) {
    AdDriveRig rig;
    // Only the driver loses the network here; the scene's services still point to it, so Watcher
    // loads its ad as usual.
    rig.hooks.ads = nullptr;
    expectSession(rig, {{"ads", "error: no ad network in this session"}});
}

}  // namespace
