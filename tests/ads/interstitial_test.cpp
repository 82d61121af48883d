/*
 * Drives the interstitial component against a fake ad SDK in which the test decides when a load
 * finishes or fails and when an ad closes. Beginning the scene loads interstitial 0, a waiting
 * check shows it once it is loaded, and a close or a failed load destroys it and leads to a fresh
 * one at the next index. The tests therefore tell the ads apart by index, and move time by hand to
 * place each event just before or after a check.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/ad_settings.h"
#include "ads/ads_reward.h"
#include "ads_world.h"

namespace {

using Kind = kq::FakeAdUnitSdk::Kind;

// waitAtMost has to be set before the scene begins, because the start's own wait begins there. The
// default of 0 sets no limit: a check begun at the start still shows an ad that loads more than 6
// s later.
struct Interstitials : adstest::AdsWorld {
    kavren::AdsReward* ads = nullptr;

    explicit Interstitials(float waitAtMost = 0.0f) {
        ads = &w.object("Ads").add<kavren::AdsReward>();
        ads->waitAtMost = waitAtMost;
        scene().begin();
    }
    // Looked up afresh at each call, so after a close or a retry this means the replacement, not
    // the ad the test began with.
    std::size_t ad() const { return units.last(); }
    const kq::FakeAdUnitSdk::Record& now() const { return units.record(ad()); }
    // Which interstitials have been shown, by index.
    std::vector<std::size_t> shown() const {
        std::vector<std::size_t> out;
        for (std::size_t i = 0; i < units.count(); ++i) {
            if (units.record(i).shows > 0) out.push_back(i);
        }
        return out;
    }
    // Closes the newest ad, so it must be called while the one on show is still the newest. The
    // frame lets the component act on the close, after which ad() and now() refer to the next
    // interstitial.
    void closeShown() {
        units.close(ad());
        frame();
    }
};

TEST(Interstitial, TheFirstOneIsShownAtTheFirstCheckAfterItsLoad) {
    Interstitials i;
    ASSERT_EQ(i.units.count(), 1u);
    EXPECT_EQ(i.now().kind, Kind::Interstitial);
    EXPECT_EQ(i.now().adUnitId, kavren::ads::interstitialAdUnit);
    EXPECT_EQ(i.now().loads, 1);
    // Time passes before the load, so the first check has already found nothing. The load itself
    // shows nothing either; only a later check does.
    i.advance(1.0);
    i.units.finishLoad(0);
    EXPECT_FALSE(i.now().showing);
    i.advance(0.3);
    EXPECT_TRUE(i.now().showing) << "within 0.3 s of its load";
}

TEST(Interstitial, ACloseDestroysItAndLoadsTheNextWhichWaitsForGameOver) {
    Interstitials i;
    i.units.finishLoad(0);
    i.advance(0.3);
    ASSERT_TRUE(i.units.record(0).showing);
    i.units.open(0);
    i.units.leaveApplication(0);
    i.closeShown();
    EXPECT_TRUE(i.units.record(0).destroyed);
    ASSERT_EQ(i.units.count(), 2u);
    EXPECT_EQ(i.now().loads, 1);

    i.units.finishLoad(1);
    // Three seconds is many times the 0.3 s in which a waiting check would have shown it, so no
    // check is left over from the start.
    i.advance(3.0);
    EXPECT_EQ(i.shown(), std::vector<std::size_t>{0}) << "a close loads the next but does not show it";
    i.ads->GameOver();
    EXPECT_TRUE(i.now().showing) << "GameOver shows a loaded one within the call";
    EXPECT_EQ(i.w.log.lines,
              (std::vector<std::string>{"HandleAdLoaded event received", "HandleAdOpened event received",
                                        "HandleAdLeavingApplication event received", "HandleAdClosed event received",
                                        "HandleAdLoaded event received"}));
}

TEST(Interstitial, GameOverWhileTheNextIsLoadingShowsItOnceLoaded) {
    Interstitials i;
    i.units.finishLoad(0);
    i.advance(0.3);
    i.closeShown();
    // Nothing is loaded at this point, so the call cannot show anything itself and leaves a check
    // waiting for the load.
    i.ads->GameOver();
    i.advance(1.0);
    EXPECT_FALSE(i.now().showing);
    i.units.finishLoad(i.ad());
    i.advance(0.3);
    EXPECT_TRUE(i.now().showing);
    EXPECT_EQ(i.shown().size(), 2u);
}

TEST(Interstitial, AGameOverWaitingAcrossACloseWaitsForTheNewObject) {
    Interstitials i;
    i.ads->GameOver();  // waits beside the start's own check
    i.units.finishLoad(0);
    i.advance(0.3);
    EXPECT_EQ(i.shown(), std::vector<std::size_t>{0}) << "one object is shown once, though two checks wait";
    // One of the two checks ended with the first show. The other is still waiting, and must look
    // at the new ad rather than the destroyed one.
    i.closeShown();
    i.units.finishLoad(i.ad());
    i.advance(0.3);
    EXPECT_EQ(i.shown().size(), 2u) << "the second check reads the replacement";
}

// Each failed load is logged with its message and tried again on a fresh interstitial after a growing wait (2 s,
// 4 s, ... at most a minute); the start's check still waiting shows the first one that loads.
TEST(Interstitial, AFailedLoadIsLoggedAndTriedAgainOnAFreshOneAfterAGrowingWait) {
    Interstitials i;
    i.units.failLoad(0, "no fill");
    i.frame();
    // 1.9 s and then 0.1 s bracket the 2 s wait, so a retry that comes early fails the test as
    // surely as one that comes late.
    i.advance(1.9);
    EXPECT_EQ(i.units.count(), 1u);
    i.advance(0.1);
    ASSERT_EQ(i.units.count(), 2u);
    EXPECT_TRUE(i.units.record(0).destroyed);
    EXPECT_EQ(i.now().loads, 1);
    i.units.failLoad(1, "timed out");
    i.frame();
    i.advance(3.9);
    EXPECT_EQ(i.units.count(), 2u) << "the second wait is twice the first";
    i.advance(0.1);
    ASSERT_EQ(i.units.count(), 3u);
    EXPECT_EQ(i.w.log.lines, (std::vector<std::string>{"HandleFailedToReceiveAd event received with message: no fill",
                                                       "HandleFailedToReceiveAd event received with message: timed out"}));
    i.units.finishLoad(2);
    i.advance(0.3);
    EXPECT_EQ(i.shown(), std::vector<std::size_t>{2});
    // The start's check ended with the show, and no retry is pending.
    EXPECT_EQ(i.ads->runningSequences(), 0u);

    i.closeShown();
    // This is the third failure. Had the wait gone on doubling it would now be 8 s, and the count
    // would still be 4 after these 2 s.
    i.units.failLoad(3, "no fill");
    i.frame();
    i.advance(2.0);
    EXPECT_EQ(i.units.count(), 5u) << "a load that worked starts the wait at 2 s again";
}

// With a limit, the start and each GameOver wait only that long: a load that fails and is tried again brings its
// interstitial later, and that one waits for the next GameOver instead of coming up in the middle of a run.
TEST(Interstitial, WithALimitAWaitEndsAtItAndWhatLoadsLaterWaitsForTheNextGameOver) {
    struct Case {
        double loadedAfter;
        bool shownAtOnce;
    };
    // The limit is 10 s. A load at 9.5 s is seen by a check before it, while loads at 10.5 s and
    // 95 s find no check waiting.
    for (const Case c : {Case{9.5, true}, Case{10.5, false}, Case{95.0, false}}) {
        Interstitials i(10.0f);
        i.advance(c.loadedAfter);
        i.units.finishLoad(0);
        i.advance(0.3);
        EXPECT_EQ(i.now().showing, c.shownAtOnce) << "loaded after " << c.loadedAfter << " s";
        if (c.shownAtOnce) continue;
        EXPECT_EQ(i.ads->runningSequences(), 0u);
        i.ads->GameOver();
        EXPECT_TRUE(i.now().showing) << "the next GameOver shows it at once";
    }

    Interstitials i(10.0f);
    i.units.finishLoad(0);
    i.advance(0.3);
    i.closeShown();
    i.ads->GameOver();
    // The wait begun by GameOver has its own 10 s, so 11 s outlasts it before the second ad loads.
    i.advance(11.0);
    i.units.finishLoad(i.ad());
    i.advance(0.3);
    EXPECT_FALSE(i.now().showing) << "a GameOver's wait ends at the limit too";
    EXPECT_EQ(i.ads->runningSequences(), 0u);
}

}  // namespace
