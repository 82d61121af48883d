#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "ads/ad_settings.h"
#include "ads/reward_members.h"
#include "ads/rewarded_video_reward.h"
#include "ads_world.h"

// The design the eleven rewarded-video members share, on a member that counts its rewards.

namespace {

using Press = kavren::RewardedVideoReward::Press;

// The press mode is passed through, so one class covers the three modes, and grant only counts.
struct CountingReward final : kavren::RewardedVideoReward {
    explicit CountingReward(Press press) : RewardedVideoReward(press) {}
    int granted = 0;

protected:
    void grant() override { ++granted; }
};

struct Rewarded : adstest::AdsWorld {
    kq::Object* screen = nullptr;  // the quiz screen the button is on
    CountingReward* reward = nullptr;

    explicit Rewarded(Press press) {
        screen = &w.object("Quiz");
        reward = &w.object("HintButton", screen).add<CountingReward>(press);
        scene().begin();
    }
    // The newest ad object: the one the component holds now.
    std::size_t ad() const { return units.last(); }
    const kq::FakeAdUnitSdk::Record& now() const { return units.record(ad()); }
    void load() {
        units.finishLoad(ad());
        frame();
    }
    // The viewing up now: earned (or not), then closed, each delivered at the next frame.
    void endViewing(bool earned) {
        const std::size_t viewing = ad();
        if (earned) units.earn(viewing);
        units.close(viewing);
        frame();
    }
};

TEST(RewardedVideo, StartLoadsOneRewardedAdOfTheSharedUnitAndLogsItsLoad) {
    Rewarded r(Press::Polling);
    ASSERT_EQ(r.units.count(), 1u);
    EXPECT_EQ(r.now().kind, kq::FakeAdUnitSdk::Kind::Rewarded);
    EXPECT_EQ(r.now().adUnitId, kavren::ads::rewardedAdUnit);
    EXPECT_EQ(r.now().loads, 1);
    EXPECT_TRUE(r.w.log.lines.empty());
    r.load();
    EXPECT_EQ(r.w.log.lines, (std::vector<std::string>{"HandleRewardedAdLoaded event received"}));
    // Loading and showing are separate steps: without a press the loaded ad just waits.
    EXPECT_EQ(r.now().shows, 0) << "a load alone shows nothing";
}

// The press comes at 0 seconds and the load at 0.3. Nothing is up at that moment, but a check must
// fall before 0.5. kVal goes to 1 with the show and not with the press, so a waiting press does
// not open the gate for rewards.
TEST(RewardedVideo, APollingPressBeforeTheLoadShowsTheVideoWithinAFifthOfASecondOfTheLoad) {
    Rewarded r(Press::Polling);
    r.reward->UserChoseToWatchAd();
    EXPECT_EQ(r.now().shows, 0);
    EXPECT_EQ(r.reward->kVal, 0);
    r.advance(0.3);
    r.units.finishLoad(r.ad());
    EXPECT_FALSE(r.now().showing) << "shown only at the next check";
    r.advance(0.2);
    EXPECT_TRUE(r.now().showing);
    EXPECT_EQ(r.reward->kVal, 1);
    EXPECT_EQ(r.reward->runningSequences(), 0u) << "the poll ends with the show";
}

// The first check of a polling press runs inside the call, so a loaded ad needs no scene time to
// appear.
TEST(RewardedVideo, APollingPressOnALoadedAdShowsItWithinThePress) {
    Rewarded r(Press::Polling);
    r.load();
    r.reward->UserChoseToWatchAd();
    EXPECT_TRUE(r.now().showing);
    EXPECT_EQ(r.reward->kVal, 1);
}

// Each press starts its own sequence, here 0.1 seconds apart. After the load one of them shows the
// ad and ends. The other does not show the same object again, but stays alive through the viewing
// and takes the next one.
TEST(RewardedVideo, TwoPollingPressesBeforeTheLoadCheckIndependently) {
    Rewarded r(Press::Polling);
    r.reward->UserChoseToWatchAd();
    r.advance(0.1);
    r.reward->UserChoseToWatchAd();
    EXPECT_EQ(r.reward->runningSequences(), 2u);
    r.load();
    r.advance(0.2);
    EXPECT_EQ(r.now().shows, 1) << "the first check after the load shows it";
    EXPECT_EQ(r.reward->runningSequences(), 1u) << "the other press is still waiting for a video";

    r.endViewing(true);
    EXPECT_EQ(r.reward->granted, 1);
    // The close has already put a new object in place, so this index names the replacement and not
    // the ad just viewed.
    const std::size_t next = r.ad();
    r.load();
    r.advance(0.2);
    EXPECT_TRUE(r.units.record(next).showing) << "the second press shows the next video by itself";
    EXPECT_EQ(r.reward->runningSequences(), 0u);
}

// A direct press looks at the ad once and starts no sequence. A full second after the load still
// brings no show, so a new press is needed.
TEST(RewardedVideo, ADirectPressBeforeTheLoadIsIgnoredAndTheNextPressAfterItShows) {
    for (Press press : {Press::Direct, Press::DirectWithoutFlag}) {
        Rewarded r(press);
        r.reward->UserChoseToWatchAd();
        EXPECT_EQ(r.reward->runningSequences(), 0u);
        r.load();
        r.advance(1.0);
        EXPECT_EQ(r.now().shows, 0) << "nothing remembers the early press";
        EXPECT_EQ(r.reward->kVal, 0);
        r.reward->UserChoseToWatchAd();
        EXPECT_TRUE(r.now().showing);
        EXPECT_EQ(r.reward->kVal, press == Press::Direct ? 1 : 0) << "only the direct member keeps the flag";
    }
}

// Each viewing ends with a close; whether it earned first decides the reward.
struct ViewingCase {
    const char* name;
    Press press;
    bool earned;
    int granted;
};
void PrintTo(const ViewingCase& c, std::ostream* os) { *os << c.name; }

class Viewing : public ::testing::TestWithParam<ViewingCase> {};

// One load, one press and one ending per case. Whether or not it paid, the close resets kVal to 0,
// drops the old object and starts loading another, leaving two records of which one is live.
TEST_P(Viewing, GrantsOnlyAnEarnedViewingAndReloadsOnClose) {
    const ViewingCase& c = GetParam();
    Rewarded r(c.press);
    r.load();
    r.reward->UserChoseToWatchAd();
    const std::size_t shown = r.ad();
    ASSERT_TRUE(r.now().showing);

    r.endViewing(c.earned);
    EXPECT_EQ(r.reward->granted, c.granted);
    EXPECT_EQ(r.reward->kVal, 0);
    EXPECT_TRUE(r.units.record(shown).gone) << "the closed ad is dropped";
    ASSERT_EQ(r.units.count(), 2u);
    EXPECT_EQ(r.now().loads, 1) << "a fresh ad starts loading at once";
    EXPECT_EQ(r.units.liveCount(), 1u);
}

const ViewingCase kViewings[] = {
    {"pollingEarned", Press::Polling, true, 1},
    {"pollingClosedEarly", Press::Polling, false, 0},
    {"directEarned", Press::Direct, true, 1},
    {"directClosedEarly", Press::Direct, false, 0},
    {"withoutFlagEarned", Press::DirectWithoutFlag, true, 1},
    {"withoutFlagClosedEarly", Press::DirectWithoutFlag, false, 0},
};

INSTANTIATE_TEST_SUITE_P(Members, Viewing, ::testing::ValuesIn(kViewings),
                         [](const auto& p) { return std::string(p.param.name); });

// The flag gates the reward: an earned event while no video of this component is up grants nothing, except in the
// member that keeps no flag, which grants on every earned event whatever came before.
TEST(RewardedVideo, OnlyTheMemberWithoutAFlagGrantsAnEarnedEventOutsideItsViewing) {
    // The handler is called directly with no ad ever shown. Two calls pay 2 without the flag and 0
    // in the modes that check it.
    for (Press press : {Press::Polling, Press::Direct, Press::DirectWithoutFlag}) {
        Rewarded r(press);
        r.reward->HandleUserEarnedReward();
        r.reward->HandleUserEarnedReward();
        EXPECT_EQ(r.reward->granted, press == Press::DirectWithoutFlag ? 2 : 0);
    }
}

TEST(RewardedVideo, EveryViewingOfTheMemberWithoutAFlagGrantsAgain) {
    Rewarded r(Press::DirectWithoutFlag);
    // Each pass loads the object that the previous close created, so the total must rise by
    // exactly one per viewing. This catches a reward paid twice as well as one left out.
    for (int viewing = 1; viewing <= 3; ++viewing) {
        r.load();
        r.reward->UserChoseToWatchAd();
        r.endViewing(true);
        EXPECT_EQ(r.reward->granted, viewing);
    }
}

// A failed load is tried again on a fresh ad after 2 s, then twice as long after each failure in a row, never more
// than a minute; a load that works starts the count over. Nothing of it is logged, and a press that is waiting shows
// the video a retry brings.
TEST(RewardedVideo, AFailedLoadIsTriedAgainOnAFreshAdAfterAGrowingWait) {
    Rewarded r(Press::Polling);
    r.reward->UserChoseToWatchAd();
    for (const double wait : {2.0, 4.0, 8.0, 16.0, 32.0, 60.0, 60.0}) {
        SCOPED_TRACE(wait);
        const std::size_t failed = r.ad();
        r.units.failLoad(failed, "no fill");
        r.frame();
        r.advance(wait - 0.1);
        ASSERT_EQ(r.ad(), failed) << "too soon";
        r.advance(0.1);
        ASSERT_NE(r.ad(), failed);
        EXPECT_TRUE(r.units.record(failed).gone);
        EXPECT_EQ(r.now().loads, 1);
        EXPECT_EQ(r.units.liveCount(), 1u);
    }
    EXPECT_TRUE(r.w.log.lines.empty());
    r.load();
    r.advance(0.2);
    EXPECT_TRUE(r.now().showing);

    r.endViewing(true);
    const std::size_t afterClose = r.ad();
    r.units.failLoad(afterClose, "no fill");
    r.frame();
    r.advance(2.0);
    EXPECT_NE(r.ad(), afterClose) << "the wait starts again at 2 s after a load that worked";
}

// Leaving the screen (back to the menu) ends a press that is still waiting: its video must not come up later over
// another screen, granting nothing there. Back on the screen, a new press waits afresh.
TEST(RewardedVideo, APollingPressEndsWhenItsButtonsScreenIsLeft) {
    Rewarded r(Press::Polling);
    r.reward->UserChoseToWatchAd();
    r.reward->UserChoseToWatchAd();
    r.advance(0.5);
    r.screen->hide();
    r.advance(0.2);
    EXPECT_EQ(r.reward->runningSequences(), 0u);
    r.load();
    r.screen->show();
    r.advance(1.0);
    EXPECT_EQ(r.now().shows, 0);
    r.reward->UserChoseToWatchAd();
    EXPECT_TRUE(r.now().showing);
}

// This world is built without the ad SDKs, so no ad object is created. The press has to cope with
// a null rewardedAd and leave the flag at 0.
TEST(RewardedVideo, WithoutAnAdSdkAPressDoesNothing) {
    kqtest::World w;
    auto& reward = w.object("HintButton").add<CountingReward>(Press::Direct);
    w.scene->begin();
    reward.UserChoseToWatchAd();
    w.scene->advance(1.0);
    EXPECT_EQ(reward.rewardedAd, nullptr);
    EXPECT_EQ(reward.kVal, 0);
}

// Which way each member waits: a press before the load is remembered by the polling members only, and the member
// without a flag keeps none.
struct MemberCase {
    const char* name;
    std::function<kavren::RewardedVideoReward&(kq::Object&)> add;
    bool polls;
    bool keepsFlag;
};
void PrintTo(const MemberCase& c, std::ostream* os) { *os << c.name; }

// Hides the concrete type behind the base reference, so members of different classes fit one
// table. keepsFlag defaults to true and is spelled out only for the exception.
template <class M>
MemberCase member(const char* name, bool polls, bool keepsFlag = true) {
    return {name, [](kq::Object& o) -> kavren::RewardedVideoReward& { return o.add<M>(); }, polls, keepsFlag};
}

// HelpMob to HelpMob4 poll and the rest act directly; HelpMob5 alone also keeps no flag.
const MemberCase kMembers[] = {
    member<kavren::HelpMob>("HelpMob", true),       member<kavren::HelpMob1>("HelpMob1", true),
    member<kavren::HelpMob2>("HelpMob2", true),     member<kavren::HelpMob3>("HelpMob3", true),
    member<kavren::HelpMob4>("HelpMob4", true),     member<kavren::HelpMob5>("HelpMob5", false, false),
    member<kavren::HelpMob6>("HelpMob6", false),    member<kavren::HelpMob7>("HelpMob7", false),
    member<kavren::HelpMob8>("HelpMob8", false),    member<kavren::HelpMob9>("HelpMob9", false),
    member<kavren::HelpMob10>("HelpMob10", false),
};

class Member : public ::testing::TestWithParam<MemberCase> {};

// Pressing before the load and then advancing 0.25 seconds separates the two kinds: a polling
// member is showing by then. A direct one is not and gets a second press, which shows the loaded
// ad at once. Both end up with a video on screen, so kVal can be compared in the same state, 1 for
// those with a flag and 0 for HelpMob5.
TEST_P(Member, APressBeforeTheLoadIsRememberedOnlyByThePollingMembers) {
    const MemberCase& c = GetParam();
    adstest::AdsWorld a;
    auto& m = c.add(a.w.object("Button"));
    a.scene().begin();
    m.UserChoseToWatchAd();
    a.units.finishLoad(a.units.last());
    a.advance(0.25);
    EXPECT_EQ(a.units.record(a.units.last()).showing, c.polls);
    if (!c.polls) m.UserChoseToWatchAd();
    EXPECT_TRUE(a.units.record(a.units.last()).showing);
    EXPECT_EQ(m.kVal, c.keepsFlag ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Members, Member, ::testing::ValuesIn(kMembers),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
