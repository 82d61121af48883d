/*
 * Drives the offline ad network on simulated time and checks loading, showing, queueing, the
 * frequency cap, placements, the banner and teardown. A typical test creates an ad, records its
 * events, loads it, advances 1.1 s so the load has ended, shows it and then advances to the moment
 * of interest. Recorded events are read after the scene has been stepped, while state such as the
 * current screen can be checked straight after a call. Clicks go through the scene's own input
 * routing, so they also show whether the ad layer covers the game.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "offline_ads/ad_looks.h"
#include "platform/label.h"
#include "platform/object.h"
#include "ad_network_fixture.h"

namespace {

using kq::AdFill;
using kq::ShowResult;
using kqtest::AdNetworkRig;
using Stage = kq::OfflineAdNetwork::AdStage;
using Strings = std::vector<std::string>;

// Starts from the uncapped settings, so a failed load comes from the fill under test and not from
// the frequency cap.
kq::OfflineAdNetwork::Settings withFill(AdFill fill, std::uint32_t seed = 11) {
    kq::OfflineAdNetwork::Settings s = kqtest::uncapped();
    s.fill = fill;
    s.seed = seed;
    return s;
}

Stage stageOf(const kq::OfflineAdNetwork& n, std::size_t i) { return n.ads().at(i).stage; }

// Checks at 0.2 s, 1.05 s and 9.05 s. Full and None have settled by the second check, while Slow
// is still loading there and has loaded by the third.
TEST(OfflineAdNetwork, LoadsEndAfterAShortDelayAsTheFillSays) {
    struct Case {
        AdFill fill;
        Stage afterOneSecond;
        Stage afterNine;
        Strings heard;
    };
    const Case cases[] = {
        {AdFill::Full, Stage::Loaded, Stage::Loaded, {"a loaded"}},
        {AdFill::None, Stage::Failed, Stage::Failed, {"a failed: no fill"}},
        {AdFill::Slow, Stage::Loading, Stage::Loaded, {"a loaded"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(kq::adFillName(c.fill)));
        AdNetworkRig rig(withFill(c.fill));
        auto ad = rig.network.adUnits().createRewardedAd("unit");
        rig.record(*ad, "a");
        ad->load(kq::AdRequest{});
        ad->load(kq::AdRequest{});  // a second load while loading is the same load
        EXPECT_EQ(stageOf(rig.network, 0), Stage::Loading);
        rig.advance(0.2);
        EXPECT_TRUE(rig.heard.empty()) << "no load ends sooner than 0.3 s";
        rig.advance(0.85);
        EXPECT_EQ(stageOf(rig.network, 0), c.afterOneSecond);
        rig.advance(8.0);
        EXPECT_EQ(stageOf(rig.network, 0), c.afterNine);
        EXPECT_EQ(ad->isLoaded(), c.afterNine == Stage::Loaded);
        // Comparing the whole list also proves that the doubled load() call reported just one
        // outcome.
        EXPECT_EQ(rig.heard, c.heard);
    }
}

// Each call of the lambda builds a new rig, so both runs start from the same seed with nothing
// carried over. The recorded lists are compared whole, so the order of the outcomes must repeat as
// well.
TEST(OfflineAdNetwork, AFlakyFillFailsSomeLoadsAndTheSameSeedFailsTheSameOnes) {
    auto outcomes = [](std::uint32_t seed) {
        AdNetworkRig rig(withFill(AdFill::Flaky, seed));
        std::vector<std::unique_ptr<kq::RewardedAd>> ads;
        for (int i = 0; i < 16; ++i) {
            ads.push_back(rig.network.adUnits().createRewardedAd("unit"));
            rig.record(*ads.back(), "ad");
            ads.back()->load(kq::AdRequest{});
        }
        rig.advance(1.1);
        return rig.heard;
    };
    const Strings first = outcomes(5);
    EXPECT_EQ(first, outcomes(5));
    // One outcome for each of the 16 loads: none is lost or reported twice.
    EXPECT_EQ(first.size(), 16u);
    const auto failed = std::count(first.begin(), first.end(), "ad failed: the network timed out");
    // Both bounds are needed: a fill that failed nothing, or failed everything, would also repeat
    // perfectly for the same seed.
    EXPECT_GT(failed, 0);
    EXPECT_LT(failed, 16);
}

// The failure is requested after one of two loading ads has been destroyed, so the test can tell
// which load uses it up.
TEST(OfflineAdNetwork, AFailureAskedForFallsOnTheNextLoadToEndAndOnlyOnThatOne) {
    AdNetworkRig rig;
    auto dropped = rig.network.adUnits().createRewardedAd("unit");
    auto kept = rig.network.adUnits().createRewardedAd("unit");
    rig.record(*kept, "kept");
    dropped->load(kq::AdRequest{});
    kept->load(kq::AdRequest{});
    dropped.reset();
    rig.network.failNextLoad("the tide is out");
    // Destroying the ad does not cancel its load: both still count as pending, and the orphaned
    // one may end first.
    EXPECT_EQ(rig.network.pendingLoads(), 2u);
    rig.network.finishPendingLoads();
    EXPECT_EQ(rig.network.pendingLoads(), 0u);
    rig.frame();
    EXPECT_EQ(rig.heard, (Strings{"kept failed: the tide is out"})) << "not used up by the dropped ad's load";
    // The requested failure is spent by now, so the same ad can load again and succeed.
    kept->load(kq::AdRequest{});
    rig.advance(1.1);
    EXPECT_EQ(rig.heard.back(), "kept loaded");
}

// The reward falls due about six seconds after the show and the close button comes after one.
// Closing at 6.1 s therefore hears the reward before the close, and closing at 2.0 s hears no
// reward.
TEST(OfflineAdNetwork, ARewardedVideoTakesTheScreenAndTheSoundUntilItCloses) {
    struct Case {
        const char* name;
        double closeAt;  // seconds after the show
        Strings heard;
    };
    const Case cases[] = {
        {"watched to the end", 6.1, {"a loaded", "a opening", "a earned reward", "a closed"}},
        {"left early", 2.0, {"a loaded", "a opening", "a closed"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AdNetworkRig rig;
        // quiet is what the game talks to, and world.audio is the device behind it. Setting the
        // volume through quiet lets the test compare the game's choice with what the device really
        // plays.
        rig.quiet.setListenerVolume(1.0f);
        auto ad = rig.network.adUnits().createRewardedAd("unit");
        rig.record(*ad, "a");
        ad->load(kq::AdRequest{});
        rig.advance(1.1);
        ASSERT_TRUE(ad->isLoaded());
        EXPECT_FALSE(rig.shown("Ads/AdScreen"));

        ad->show();
        EXPECT_FALSE(ad->isLoaded()) << "a shown ad is used up";
        EXPECT_TRUE(rig.shown("Ads/AdScreen"));
        EXPECT_EQ(rig.world.audio.volume, 0.0f);
        EXPECT_FALSE(rig.click("Canvas/Hint"));
        EXPECT_EQ(rig.hintClicks, 0) << "the game under the ad hears nothing";
        EXPECT_FALSE(rig.shown("Ads/AdScreen/AdClose")) << "not in the first second";
        // The sound switch turned down while the ad is up: the device stays quiet, the game's choice is kept.
        rig.quiet.setListenerVolume(0.5f);
        EXPECT_EQ(rig.world.audio.volume, 0.0f);

        rig.advance(c.closeAt);
        ASSERT_TRUE(rig.shown("Ads/AdScreen/AdClose"));
        EXPECT_TRUE(rig.click("Ads/AdScreen/AdClose"));
        rig.frame();
        EXPECT_EQ(rig.heard, c.heard);
        EXPECT_FALSE(rig.shown("Ads/AdScreen"));
        // The volume returns to 0.5, the value set while the ad was up, and not to the 1.0 from
        // before the show.
        EXPECT_EQ(rig.world.audio.volume, 0.5f);
        EXPECT_TRUE(rig.click("Canvas/Hint"));
        EXPECT_EQ(rig.hintClicks, 1);
    }
}

// Uses the default settings instead of uncapped(); rewarded videos are not held back by the cap,
// so the load still fills.
TEST(OfflineAdNetwork, TheCountdownAndTheProgressMoveWhileAVideoPlays) {
    kq::OfflineAdNetwork::Settings settings;
    settings.words.rewardedTitle = "watch it";
    settings.words.rewardedDone = "earned";
    settings.words.rewardedCountdown = "reward in ";
    AdNetworkRig rig(settings);
    auto ad = rig.network.adUnits().createRewardedAd("unit");
    ad->load(kq::AdRequest{});
    rig.advance(1.1);
    ad->show();
    // One frame lets the look fill in its texts before they are read.
    rig.frame();
    const auto* look = rig.scene->find("Ads/AdScreen")->get<kq::AdScreenLook>();
    ASSERT_NE(look, nullptr);
    EXPECT_EQ(look->title().text(), "watch it");
    EXPECT_EQ(look->countdown().text(), "reward in 6");
    const float early = look->progress();
    // The countdown rounds up: after 2.5 s about 3.5 s of the six remain, which reads as 4. For
    // the same reason it still reads 6 just after the first frame.
    rig.advance(2.5);
    EXPECT_EQ(look->countdown().text(), "reward in 4");
    EXPECT_GT(look->progress(), early);
    // The card shows one of the content's characters, by picture and name, and moves on to the next.
    ASSERT_NE(look->face().sprite(), nullptr);
    const std::string firstName = look->name().text();
    EXPECT_TRUE(firstName == "Amrel" || firstName == "Breda") << firstName;
    // Ties the picture to the name, so a card that moved on one without the other would fail.
    EXPECT_NE(look->face().sprite()->path.find(firstName == "Amrel" ? "amrel" : "breda"), std::string::npos);
    // About 4.5 s into the video: long enough for the card to change, still short of the reward.
    rig.advance(2.0);
    EXPECT_NE(look->name().text(), firstName);
    // Now about 6.5 s in, past the end, so the title switches to the done text and progress stands
    // at exactly 1.
    rig.advance(2.0);
    EXPECT_EQ(look->title().text(), "earned");
    EXPECT_EQ(look->progress(), 1.0f);
}

TEST(OfflineAdNetwork, AShowWhileAnAdIsUpWaitsForItToClose) {
    AdNetworkRig rig;
    auto video = rig.network.adUnits().createRewardedAd("unit");
    auto inter = rig.network.adUnits().createInterstitial("inter");
    rig.record(*video, "video");
    rig.record(*inter, "inter");
    video->load(kq::AdRequest{});
    inter->load(kq::AdRequest{});
    rig.advance(1.1);
    // Drops the two load events so that the lists below begin with the shows.
    rig.heard.clear();

    video->show();
    inter->show();
    EXPECT_EQ(rig.network.waitingShows(), 1u);
    rig.frame();
    EXPECT_EQ(rig.heard, (Strings{"video opening"}));
    // 1.5 s is past the rewarded video's close button but short of its reward, so no reward event
    // is expected.
    rig.advance(1.5);
    rig.click("Ads/AdScreen/AdClose");
    // A single frame delivers both the close and the next ad's opening, in that order.
    rig.frame();
    EXPECT_EQ(rig.heard, (Strings{"video opening", "video closed", "inter opening"}));
    EXPECT_EQ(rig.world.audio.volume, 0.0f) << "still quiet: the next ad took the screen";

    // The interstitial's close comes after a couple of seconds; Back is no way round it before.
    rig.advance(1.0);
    EXPECT_FALSE(rig.shown("Ads/AdScreen/AdClose"));
    rig.network.pressClose();
    EXPECT_TRUE(rig.network.screen().has_value());
    rig.advance(1.1);
    EXPECT_TRUE(rig.click("Ads/AdScreen/AdClose"));
    rig.frame();
    EXPECT_EQ(rig.heard.back(), "inter closed");
    EXPECT_FALSE(rig.network.screen().has_value());
}

// Three ads are shown at once: one takes the screen and two wait. Removing the middle one by
// destroy() and the first by destruction covers both ways an ad can go, from the queue and from
// the screen.
TEST(OfflineAdNetwork, AnAdWhoseOwnerGoesLeavesTheScreenAndTheQueue) {
    AdNetworkRig rig;
    auto up = rig.network.adUnits().createRewardedAd("unit");
    auto waiting = rig.network.adUnits().createInterstitial("inter");
    auto next = rig.network.adUnits().createInterstitial("inter");
    // The casts give the list one element type, since the ads are of two classes that share the
    // FullScreenAd base.
    for (auto* ad : {static_cast<kq::FullScreenAd*>(up.get()), static_cast<kq::FullScreenAd*>(waiting.get()),
                     static_cast<kq::FullScreenAd*>(next.get())}) {
        ad->load(kq::AdRequest{});
    }
    rig.advance(1.1);
    up->show();
    waiting->show();
    next->show();
    waiting->destroy();
    EXPECT_EQ(rig.network.waitingShows(), 1u);
    // The next ad comes up inside this call; no frame is stepped before the check.
    up.reset();
    ASSERT_TRUE(rig.network.screen().has_value()) << "the one left in the queue comes up";
    // The ad that was destroyed was a rewarded one, so the kind shows that the screen really
    // changed hands.
    EXPECT_EQ(rig.network.screen()->kind, kq::OfflineAdNetwork::ScreenKind::Interstitial);
    next.reset();
    EXPECT_FALSE(rig.network.screen().has_value());
    EXPECT_FALSE(rig.shown("Ads/AdScreen"));
    EXPECT_EQ(rig.world.audio.volume, 1.0f);
}

TEST(OfflineAdNetwork, PlacementsLoadAfterInitialiseAndEndEachShowWithOneFinish) {
    AdNetworkRig rig;
    kqtest::PlacementRecorder listener;
    auto& sdk = rig.network.placements();
    sdk.addListener(listener);
    // Two seconds is longer than a load takes, so a placement that is not ready here was never
    // asked to load.
    rig.advance(2.0);
    EXPECT_FALSE(sdk.isReady("Rewarded_Android")) << "nothing loads before initialise";
    sdk.initialize("game", false);
    rig.advance(1.1);
    EXPECT_TRUE(sdk.isReady());
    EXPECT_TRUE(sdk.isReady("rewardedVideo"));
    EXPECT_FALSE(sdk.isReady("nowhere"));
    // The three loads may end in any order, so the list is sorted before it is compared.
    std::sort(listener.heard.begin(), listener.heard.end());
    EXPECT_EQ(listener.heard, (Strings{"ready Rewarded_Android", "ready rewardedVideo", "ready video"}));
    listener.heard.clear();

    // Skipped once the skip button is there.
    sdk.show("Rewarded_Android");
    EXPECT_FALSE(sdk.isReady("Rewarded_Android"));
    // The skip button is still absent at 2.0 s and present at 3.1 s.
    rig.advance(2.0);
    EXPECT_FALSE(rig.shown("Ads/AdScreen/AdSkip"));
    rig.advance(1.1);
    EXPECT_TRUE(rig.click("Ads/AdScreen/AdSkip"));
    rig.frame();
    // The placement starts loading again once its show begins, so its next ready arrives while the
    // video is still playing, ahead of the finish.
    EXPECT_EQ(listener.heard, (Strings{"start Rewarded_Android", "ready Rewarded_Android",
                                       "finish Rewarded_Android skipped"}));
    listener.heard.clear();

    // Played to the end and closed; and a placement that is not ready fails at once, after the first is done.
    sdk.show("video");
    // Asked for while the first video is up, so its failure waits in the queue: the error and the
    // failed finish come after the first show's finish.
    sdk.show("nowhere");
    // Past the end of the video the skip button is gone and the close button ends the show, which
    // is why the result is finished and not skipped.
    rig.advance(6.1);
    EXPECT_FALSE(rig.shown("Ads/AdScreen/AdSkip"));
    EXPECT_TRUE(rig.click("Ads/AdScreen/AdClose"));
    rig.frame();
    EXPECT_EQ(listener.heard, (Strings{"start video", "ready video", "finish video finished",
                                       "error placement nowhere is not ready", "finish nowhere failed"}));
    EXPECT_FALSE(rig.network.screen().has_value());
}

// The three placements each report one failure. After the fill is changed nothing calls
// initialize() or a load again, so the later ready comes from the network's own retry within the
// 4.2 s.
TEST(OfflineAdNetwork, APlacementThatFailsToLoadSaysSoAndTriesAgain) {
    AdNetworkRig rig(withFill(AdFill::None));
    kqtest::PlacementRecorder listener;
    rig.network.placements().addListener(listener);
    rig.network.placements().initialize("game", false);
    rig.advance(1.1);
    EXPECT_EQ(listener.heard, (Strings{"error no fill", "error no fill", "error no fill"}));
    rig.network.setFill(AdFill::Full);
    rig.advance(4.2);
    EXPECT_TRUE(rig.network.placements().isReady("video"));
}

// At most one ad the player did not ask for in any 90 s. Of two that load together only the first to end fills; a
// capped load answers "no fill" until 90 s after the last such ad filled or came up, whichever was later. The
// videos the player asks for fill all along, and a cap of 0 holds nothing back.
TEST(OfflineAdNetwork, AFrequencyCapHoldsBackTheAdsThePlayerDidNotAskFor) {
    for (const double cap : {90.0, 0.0}) {
        SCOPED_TRACE(cap);
        kq::OfflineAdNetwork::Settings settings;
        settings.cap = cap;
        AdNetworkRig rig(settings);
        rig.network.placements().initialize("game", false);  // "video" is the start video's placement
        auto interstitial = rig.network.adUnits().createInterstitial("unit");
        auto video = rig.network.adUnits().createRewardedAd("unit");
        rig.record(*interstitial, "i");
        interstitial->load(kq::AdRequest{});
        video->load(kq::AdRequest{});
        // Ends all loads at once. The start video's load was asked for before the interstitial's
        // and fills first, which starts the 90 s and leaves the interstitial without a fill.
        rig.network.finishPendingLoads();
        rig.frame();
        EXPECT_TRUE(rig.network.placements().isReady("video"));
        EXPECT_TRUE(rig.network.placements().isReady("Rewarded_Android"));
        EXPECT_TRUE(video->isLoaded());
        if (cap == 0.0) {
            EXPECT_TRUE(interstitial->isLoaded());
            // Without a cap there is no waiting time to measure, so the rest applies to the 90 s
            // case alone.
            continue;
        }
        EXPECT_EQ(rig.heard, Strings{"i failed: no fill"});

        // Ends the load by hand instead of waiting for it, so an attempt costs one frame of
        // simulated time and barely shifts the 90 s count.
        auto loadInterstitial = [&] {
            rig.heard.clear();
            interstitial->load(kq::AdRequest{});
            rig.network.finishPendingLoads();
            rig.frame();
            return interstitial->isLoaded();
        };
        // 89 s after the start video's fill is still inside the cap; another 1.1 s passes it.
        rig.advance(89.0);
        EXPECT_FALSE(loadInterstitial());
        EXPECT_EQ(rig.heard, Strings{"i failed: no fill"});
        rig.advance(1.1);
        EXPECT_TRUE(loadInterstitial()) << "90 s after the start video's fill";

        // Separates the fill from the show by 50 s. At the next attempt 97.1 s have passed since
        // the fill but only 47.1 s since the show, so the load is refused. A further 45 s makes it
        // 92.1 s since the show, and the load fills.
        rig.advance(50.0);  // it waits, loaded, for its moment
        interstitial->show();
        rig.advance(2.1);
        ASSERT_TRUE(rig.click("Ads/AdScreen/AdClose"));
        rig.advance(45.0);
        EXPECT_FALSE(loadInterstitial()) << "more than 90 s after its fill, but not after it came up";
        rig.advance(45.0);
        EXPECT_TRUE(loadInterstitial());
        EXPECT_TRUE(rig.network.placements().isReady("Rewarded_Android")) << "asked-for videos are never held back";
    }
}

// Follows one banner through load, show, click, hide and a second show. The load takes a loaded
// and an error callback; the show takes clicked, hidden and shown, in that order.
TEST(OfflineAdNetwork, TheBannerComesUpOnceLoadedStaysLoadedWhenHiddenAndHearsClicks) {
    AdNetworkRig rig;
    kq::Lifetime owner;
    Strings& heard = rig.heard;
    auto& sdk = rig.network.placements();
    sdk.setBannerPosition(kq::BannerPosition::BottomCenter);
    sdk.loadBanner("", owner, {[&] { heard.push_back("loaded"); }, [&](const std::string& m) { heard.push_back(m); }});
    sdk.showBanner("Banner_Android", owner, {[&] { heard.push_back("clicked"); }, [&] { heard.push_back("hidden"); },
                                             [&] { heard.push_back("shown"); }});
    EXPECT_FALSE(rig.shown("Ads/AdBanner")) << "asked for before its load ended";
    rig.advance(1.1);
    EXPECT_TRUE(rig.shown("Ads/AdBanner"));
    const kq::Rect at = rig.scene->find("Ads/AdBanner")->placement().world();
    // The scene is 1080 units wide, so 540 is its middle. World y grows upwards, so a small top
    // edge means the strip lies at the bottom.
    EXPECT_NEAR(at.center().x, 540.0f, 0.5f);
    EXPECT_LT(at.y + at.h, 200.0f) << "a strip along the bottom";
    EXPECT_TRUE(rig.click("Ads/AdBanner"));
    rig.frame();
    EXPECT_EQ(heard, (Strings{"loaded", "shown", "clicked"}));

    sdk.hideBanner(false);
    // Clicked and hidden are left empty here, so the "hidden" heard below comes from the first
    // show's callbacks.
    sdk.showBanner("Banner_Android", owner, {{}, {}, [&] { heard.push_back("shown again"); }});
    EXPECT_TRUE(rig.shown("Ads/AdBanner")) << "a hidden banner stays loaded";
    rig.frame();
    EXPECT_EQ(heard, (Strings{"loaded", "shown", "clicked", "hidden", "shown again"}));

    // A new load after the fill has changed must report through the error callback, even though
    // this banner loaded before.
    rig.network.setFill(AdFill::None);
    sdk.loadBanner("", owner, {[&] { heard.push_back("loaded"); }, [&](const std::string& m) { heard.push_back(m); }});
    rig.advance(1.1);
    EXPECT_EQ(heard.back(), "no fill");
}

// A press on the card's link is reported as the leaving event, but the app is asked to open
// nothing and the ad stays on the screen.
TEST(OfflineAdNetwork, TheCardLinkIsTheLeavingEventAndOpensNothing) {
    AdNetworkRig rig;
    auto ad = rig.network.adUnits().createInterstitial("inter");
    rig.record(*ad, "i");
    ad->load(kq::AdRequest{});
    rig.advance(1.1);
    ad->show();
    EXPECT_TRUE(rig.click("Ads/AdScreen/AdMore"));
    rig.frame();
    EXPECT_EQ(rig.heard, (Strings{"i loaded", "i opening", "i leaving"}));
    EXPECT_TRUE(rig.world.app.opened.empty());
    EXPECT_TRUE(rig.network.screen().has_value());
}

}  // namespace

namespace {

// Owns ads as a reward component does, so they go with the scene.
class AdOwner final : public kq::Component {
public:
    // Owning pointers: when the scene destroys this component, the ads are destroyed with it and
    // must leave the network during that teardown.
    std::vector<std::unique_ptr<kq::FullScreenAd>> ads;
};

// The network outlives the scene here. One ad is up and two wait when the scene is destroyed, so
// the network has to drop its screen, its queue and its list of ads while the objects it drew on
// are going away.
TEST(OfflineAdNetwork, TheSceneMayGoWithAnAdUpAndMoreWaiting) {
    AdNetworkRig rig;
    auto& owner = rig.scene->find("Canvas")->add<AdOwner>();
    owner.ads.push_back(rig.network.adUnits().createRewardedAd("unit"));
    owner.ads.push_back(rig.network.adUnits().createInterstitial("inter"));
    owner.ads.push_back(rig.network.adUnits().createRewardedAd("unit"));
    for (auto& ad : owner.ads) ad->load(kq::AdRequest{});
    rig.advance(1.1);
    for (auto& ad : owner.ads) ad->show();
    ASSERT_EQ(rig.network.waitingShows(), 2u);
    rig.scene.reset();
    EXPECT_FALSE(rig.network.screen().has_value());
    EXPECT_EQ(rig.network.waitingShows(), 0u);
    EXPECT_TRUE(rig.network.ads().empty());
    EXPECT_EQ(rig.world.audio.volume, 1.0f) << "the game's sound is back";
}

// The inner scope destroys the rig, and the network with it, while the ad lives on outside. The ad
// was loaded, so isLoaded() must turn false and not report its last state.
TEST(OfflineAdNetwork, AnAdKeptPastItsNetworkIsInert) {
    std::unique_ptr<kq::RewardedAd> ad;
    {
        AdNetworkRig rig;
        ad = rig.network.adUnits().createRewardedAd("unit");
        ad->load(kq::AdRequest{});
        rig.advance(1.1);
        ASSERT_TRUE(ad->isLoaded());
    }
    EXPECT_FALSE(ad->isLoaded());
    // Nothing is left to observe, so the check is that showing and then destroying the ad do not
    // reach into the network that is gone.
    ad->show();
    ad.reset();
}

}  // namespace
