/*
 * Drives two fake ad SDKs, one built on ad units and one on placements, and checks what a caller
 * may rely on when events come back. A fake method such as finishLoad or close raises an event at
 * once, but the event goes into a queue and handlers run only when the scene steps a frame. The
 * tests therefore follow a rhythm of raise, check that nothing was heard, step, and compare the
 * shared log. They also pin what happens to waiting events when an ad, a listener or a banner
 * owner goes away first.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ad_recorder.h"
#include "support/fake_ad_sdks.h"
#include "support/fakes.h"

namespace {

// Handlers append to heard and tests compare it whole, so a missing, extra or misplaced event
// fails alike. Units are addressed by creation order: the first ad created is record 0, the next
// is record 1.
struct Ads : ::testing::Test {
    kqtest::World world;
    kq::FakeAdUnitSdk units;
    kq::FakePlacementAdSdk placements;
    std::vector<std::string> heard;

    // Both queues need the scene before frame() can deliver from them. Without this step events
    // would only pile up, as the last test shows with a queue it attaches late.
    void SetUp() override {
        units.events().deliverTo(*world.scene);
        placements.events().deliverTo(*world.scene);
    }
    void frame() { world.scene->frame(kq::Scene::kFrameStep); }
    void subscribeAll(kq::FullScreenAd& ad, const std::string& tag) { kqtest::recordAdEvents(ad, tag, heard); }
};

TEST_F(Ads, AdEventsWaitForTheFrameAndComeInTheOrderRaised) {
    auto ad = units.createRewardedAd("unit");
    subscribeAll(*ad, "a");
    ad->onEarnedReward([this](const kq::RewardItem& r) { heard.push_back("a earned " + r.type); });
    ad->load(kq::AdRequest{});
    EXPECT_EQ(units.record(0).loads, 1);
    EXPECT_FALSE(ad->isLoaded());

    // The ad's state changes inside this call while its event waits. A caller can thus see
    // isLoaded() become true before its loaded handler has run.
    units.finishLoad(0);
    EXPECT_TRUE(ad->isLoaded());
    EXPECT_TRUE(heard.empty()) << "nothing runs inside the call that raised it";
    frame();
    EXPECT_EQ(heard, (std::vector<std::string>{"a loaded"}));

    ad->show();
    EXPECT_FALSE(ad->isLoaded()) << "a shown ad is used up";
    // Four events are raised before a single frame, so the comparison below proves their order
    // within one delivery. The reward has to come before the close because the fake throws on one
    // raised afterwards.
    units.open(0);
    units.earn(0, {"hint", 2});
    units.leaveApplication(0);
    units.close(0);
    frame();
    EXPECT_EQ(heard, (std::vector<std::string>{"a loaded", "a opening", "a earned hint", "a leaving", "a closed"}));
}

TEST_F(Ads, TheFakeRefusesARewardOutsideAViewingOrAfterItsClose) {
    auto ad = units.createRewardedAd("unit");
    EXPECT_THROW(units.earn(0), std::logic_error) << "not showing";
    units.finishLoad(0);
    ad->show();
    // A viewing allows one reward, between show and close. The calls around this one try it too
    // early, a second time and too late, and each must throw std::logic_error.
    units.earn(0);
    EXPECT_THROW(units.earn(0), std::logic_error) << "one reward a viewing";
    units.close(0);
    EXPECT_THROW(units.earn(0), std::logic_error) << "the reward never follows the close";
    EXPECT_THROW(units.close(0), std::logic_error);
}

TEST_F(Ads, ADroppedOrDestroyedAdDeliversNothingEvenWhatWasAlreadyRaised) {
    auto dropped = units.createRewardedAd("unit");
    subscribeAll(*dropped, "dropped");
    auto destroyed = units.createInterstitial("inter");
    subscribeAll(*destroyed, "destroyed");
    units.finishLoad(0);
    units.failLoad(1, "no fill");
    // Both ads already have an event waiting here, so this checks delivery and not just raising.
    // Releasing the pointer and calling destroy() must each silence it, though the record tells
    // them apart as gone and destroyed.
    dropped.reset();
    destroyed->destroy();
    EXPECT_FALSE(destroyed->isLoaded());
    frame();
    EXPECT_TRUE(heard.empty());
    EXPECT_TRUE(units.record(0).gone);
    EXPECT_TRUE(units.record(1).destroyed);
    EXPECT_EQ(units.liveCount(), 0u);
    units.finishLoad(0);  // raising on a gone ad reaches nobody and does not crash
    frame();
    EXPECT_TRUE(heard.empty());
}

TEST_F(Ads, AHandlerThatReplacesItsOwnAdStopsTheRestOfThatEvent) {
    std::unique_ptr<kq::InterstitialAd> ad = units.createInterstitial("inter");
    int later = 0;
    // The handler captures the pointer by reference, so the assignment deletes the very ad whose
    // handlers are being run. Delivery must not go on to the second handler, which is why later
    // stays 0.
    ad->onClosed([&] {
        ad->destroy();
        ad = units.createInterstitial("inter");
    });
    ad->onClosed([&] { ++later; });
    units.finishLoad(0);
    ad->show();
    units.close(0);
    frame();
    EXPECT_EQ(later, 0);
    EXPECT_EQ(units.count(), 2u);
    EXPECT_TRUE(units.record(0).destroyed);
    EXPECT_FALSE(units.record(1).gone);
}

// Logs each callback as text under its own name. The text leaves out the show number, so
// finishedShows keeps it separately. The log is borrowed and has to outlive the listener.
struct Listener final : kq::PlacementListener {
    std::string name;
    std::vector<std::string>* heard;
    std::vector<kq::ShowId> finishedShows;
    Listener(std::string n, std::vector<std::string>* h) : name(std::move(n)), heard(h) {}
    void onReady(const std::string& p) override { heard->push_back(name + " ready " + p); }
    void onDidError(const std::string& m) override { heard->push_back(name + " error " + m); }
    void onDidStart(const std::string& p) override { heard->push_back(name + " start " + p); }
    void onDidFinish(const std::string& p, kq::ShowResult r, kq::ShowId show) override {
        heard->push_back(name + " finish " + p + " " + kq::showResultName(r));
        finishedShows.push_back(show);
    }
};

// Every listener hears every end; the show's number says whose video it was. A placement's shows end oldest first,
// whatever other placements do meanwhile, and an end nobody here asked for carries 0.
TEST_F(Ads, EachVideoEndCarriesTheNumberOfTheShowItEnds) {
    Listener a{"a", &heard};
    placements.addListener(a);
    const kq::ShowId first = placements.show("Rewarded_Android");
    const kq::ShowId coins = placements.show("rewardedVideo");
    const kq::ShowId second = placements.show("Rewarded_Android");
    EXPECT_NE(first, 0u);
    EXPECT_TRUE(first != coins && coins != second && first != second);
    // Ends arrive in another order than the shows began. rewardedVideo ends coins, the first
    // Rewarded_Android end takes first, and video was never shown, so it carries 0. The next
    // Rewarded_Android end takes second, and the last finds no show left and carries 0 again.
    placements.finish("rewardedVideo", kq::ShowResult::Finished);
    placements.finish("Rewarded_Android", kq::ShowResult::Skipped);
    placements.finish("video", kq::ShowResult::Finished);
    placements.finish("Rewarded_Android", kq::ShowResult::Finished);
    placements.finish("Rewarded_Android", kq::ShowResult::Finished);
    frame();
    EXPECT_EQ(a.finishedShows, (std::vector<kq::ShowId>{coins, first, 0, second, 0}));
}

TEST_F(Ads, EveryListenerHearsEveryPlacementUntilItsObjectGoes) {
    Listener a{"a", &heard};
    auto b = std::make_unique<Listener>("b", &heard);
    placements.addListener(a);
    // Adding the same listener again has no effect: the count stays at 2 once b joins, and a hears
    // each event once.
    placements.addListener(a);
    placements.addListener(*b);
    EXPECT_EQ(placements.listenerCount(), 2u);

    placements.setReady("video");
    EXPECT_TRUE(placements.isReady());
    EXPECT_FALSE(placements.isReady("Rewarded_Android"));
    placements.start("video");
    placements.finish("Rewarded_Android", kq::ShowResult::Skipped);
    EXPECT_TRUE(heard.empty());
    frame();
    EXPECT_EQ(heard, (std::vector<std::string>{"a ready video", "b ready video", "a start video", "b start video",
                                               "a finish Rewarded_Android skipped",
                                               "b finish Rewarded_Android skipped"}));

    heard.clear();
    placements.error("offline");
    b.reset();  // gone between the raise and the frame
    frame();
    EXPECT_EQ(heard, (std::vector<std::string>{"a error offline"}));
    EXPECT_EQ(placements.listenerCount(), 1u);
}

TEST_F(Ads, BannerCallbacksReachTheirOwnerOnlyWhileItLives) {
    auto owner = std::make_unique<kq::Lifetime>();
    placements.setBannerPosition(kq::BannerPosition::BottomCenter);
    placements.loadBanner("", *owner, {[&] { heard.push_back("loaded"); },
                                       [&](const std::string& m) { heard.push_back("error " + m); }});
    // Two loads wait at the same time. The failure below settles one of them and
    // finishBannerLoad() the other, so a further call returns false.
    placements.loadBanner("", *owner, {[&] { heard.push_back("loaded"); },
                                       [&](const std::string& m) { heard.push_back("error " + m); }});
    placements.showBanner("Banner_Android", *owner, {[&] { heard.push_back("clicked"); }, {}, {}});
    EXPECT_TRUE(placements.failBannerLoad("no fill"));
    EXPECT_TRUE(placements.clickBanner());
    EXPECT_TRUE(placements.bannerWasHidden()) << "an empty callback is skipped";
    frame();
    EXPECT_EQ(heard, (std::vector<std::string>{"error no fill", "clicked"}));

    EXPECT_TRUE(placements.finishBannerLoad());
    // The loaded event has been raised but not delivered. Ending the owner now must cancel it,
    // which leaves heard at its two earlier entries.
    owner.reset();
    frame();
    EXPECT_EQ(heard.size(), 2u);
    EXPECT_FALSE(placements.finishBannerLoad()) << "no load is waiting";
    EXPECT_EQ(placements.bannerPosition, kq::BannerPosition::BottomCenter);
    EXPECT_EQ(placements.bannerShows, (std::vector<std::string>{"Banner_Android"}));
}

TEST_F(Ads, EventsRaisedBeforeTheQueueHasASceneWaitInOrder) {
    // A separate fake is needed because SetUp has already tied the fixture's own queues to the
    // scene.
    kq::FakePlacementAdSdk early;
    Listener a{"a", &heard};
    early.addListener(a);
    early.setReady("x");
    early.finish("x", kq::ShowResult::Finished);
    EXPECT_EQ(early.events().waiting(), 2u);
    early.events().deliverTo(*world.scene);
    frame();
    EXPECT_EQ(heard, (std::vector<std::string>{"a ready x", "a finish x finished"}));
}

}  // namespace
