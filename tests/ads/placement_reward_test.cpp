/*
 * Drives the placement reward buttons and the start video against a fake SDK in which the test
 * sets which placements are ready and when a video ends. A tap raises the button's request flag
 * and, if the button is interactable, asks for its video; the end of a video reaches the buttons
 * on the following frame, where it clears the flags and may pay the one that asked. The requests
 * made in code and the start video instead wait for a placement by checking at intervals.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "ads/ad_settings.h"
#include "ads/reward_members.h"
#include "ads/ads_buy.h"
#include "ads/placement_reward.h"
#include "ads/rewarded_ads_button.h"
#include "ads_world.h"

// The design the six placement reward buttons share, on a button that counts its rewards, and what tells the
// members apart.

namespace {

using kq::ShowResult;

// Stands in for a real member with the same placement and check interval as most of them, but its
// reward is only a count. The using declaration lets the tests call the request directly.
struct CountingButton final : kavren::PlacementReward {
    CountingButton() : PlacementReward("Rewarded_Android", 0.5) {}
    std::int32_t valll2 = 0;
    int granted = 0;
    using PlacementReward::VVVVv;

protected:
    // Returned by reference, so the shared code sets and clears this button's own field.
    std::int32_t& requestFlag() override { return valll2; }
    void grant() override { ++granted; }
};

// Two buttons on one placement, so a video's end could be credited to the wrong one. Each is 200
// units wide and they are centred at -300 and 300, so they span -400 to -200 and 200 to 400 and a
// tap hits just one.
struct Buttons : adstest::AdsWorld {
    kq::Object* hintObject = nullptr;
    kq::Object* skipObject = nullptr;
    CountingButton* hint = nullptr;
    CountingButton* skip = nullptr;

    Buttons() {
        hintObject = &buttonObject("Hint", -300);
        skipObject = &buttonObject("Skip", 300);
        hint = &hintObject->add<CountingButton>();
        skip = &skipObject->add<CountingButton>();
    }
    // The end is only delivered by the frame, so a test that needs something to happen in between
    // calls the SDK's finish itself.
    void finish(const std::string& placement, ShowResult result) {
        placements.finish(placement, result);
        frame();
    }
};

TEST(PlacementButton, StartsInteractableExactlyWhenItsPlacementIsReadyAndShowsItWhenPressed) {
    for (bool ready : {false, true}) {
        Buttons b;
        // Readiness is set before the scene begins, because this test is about the state the
        // button takes at its start.
        if (ready) b.placements.setReady("Rewarded_Android");
        b.scene().begin();
        EXPECT_EQ(b.hint->myButton, b.hintObject->get<kq::Button>());
        EXPECT_EQ(b.hint->myButton->interactable, ready);
        EXPECT_EQ(b.placements.listenerCount(), 2u);
        EXPECT_TRUE(b.placements.inits.empty()) << "only the coin button initialises the SDK";

        b.tap(*b.hintObject);
        EXPECT_EQ(b.hint->valll2, 1) << "every click asks, pressable or not";
        EXPECT_EQ(b.skip->valll2, 0);
        EXPECT_EQ(b.placements.shows, ready ? std::vector<std::string>{"Rewarded_Android"} : std::vector<std::string>{});
    }
}

TEST(PlacementButton, OnlyItsOwnPlacementsReadinessEnablesItAndNothingDisablesItAgain) {
    Buttons b;
    b.scene().begin();
    b.placements.setReady("rewarded_android");
    b.placements.setReady("video");
    b.frame();
    EXPECT_FALSE(b.hint->myButton->interactable) << "names are compared exactly";
    b.placements.setReady("Rewarded_Android");
    b.frame();
    EXPECT_TRUE(b.hint->myButton->interactable);

    b.tap(*b.hintObject);
    // Readiness is withdrawn before the second tap, which still asks for a video: a press goes by
    // the button's interactable state, not by the placement's readiness at that moment.
    b.placements.setReady("Rewarded_Android", false);
    b.finish("Rewarded_Android", ShowResult::Finished);
    EXPECT_TRUE(b.hint->myButton->interactable) << "still pressable while its placement reloads";
    b.tap(*b.hintObject);
    EXPECT_EQ(b.placements.shows.size(), 2u);
}

// Every button hears every video end, and only the video it asked for pays it: not a press while nothing was ready,
// not another button's video ending in the frame of the press.
TEST(PlacementButton, OnlyItsOwnVideoWatchedToTheEndPaysIt) {
    Buttons b;
    b.scene().begin();
    // This press raises the flag without a video. The end of an unrelated video then clears the
    // flag and pays nothing, so a raised flag alone earns no reward.
    b.tap(*b.hintObject);
    EXPECT_TRUE(b.placements.shows.empty());
    b.finish("video", ShowResult::Finished);
    EXPECT_EQ(b.hint->granted, 0) << "the start video is nobody's";
    EXPECT_EQ(b.hint->valll2, 0);

    b.placements.setReady("Rewarded_Android");
    b.frame();
    b.tap(*b.skipObject);
    // No frame runs between this end and the hint's tap, so the hint's flag is already up when the
    // skip's end is delivered. A payment decided by flags would reward the hint here.
    b.placements.finish("Rewarded_Android", ShowResult::Finished);  // the skip's video ends ...
    b.tap(*b.hintObject);                                          // ... and the hint is tapped in the same frame
    b.frame();
    EXPECT_EQ(b.skip->granted, 1);
    EXPECT_EQ(b.hint->granted, 0);
    // This end belongs to the video the hint asked for in the tap above, so the hint is answered
    // but not paid.
    b.finish("Rewarded_Android", ShowResult::Skipped);
    EXPECT_EQ(b.hint->granted, 0) << "its own video was skipped";
    b.tap(*b.hintObject);
    b.finish("Rewarded_Android", ShowResult::Finished);
    EXPECT_EQ(b.hint->granted, 1);
    EXPECT_EQ(b.skip->granted, 1);
}

struct FinishCase {
    const char* name;
    ShowResult result;
    int granted;  // to the button whose video it was
};
// Makes a failing case print its name instead of the raw bytes of the struct.
void PrintTo(const FinishCase& c, std::ostream* os) { *os << c.name; }

class Finish : public ::testing::TestWithParam<FinishCase> {};

// Two presses, two videos of one placement, ended in the order asked for: each pays its own button, and the first
// end clears both flags.
TEST_P(Finish, EachVideoEndingAnswersTheButtonThatAskedForItAndClearsEveryFlag) {
    // With the finished case, the first end pays the hint and sets both flags to 0, yet the second
    // end still pays the skip. Payment therefore follows the order in which the videos were asked
    // for, not the flags.
    const FinishCase& c = GetParam();
    Buttons b;
    b.placements.setReady("Rewarded_Android");
    b.scene().begin();
    b.tap(*b.hintObject);
    b.tap(*b.skipObject);
    b.finish("Rewarded_Android", c.result);
    EXPECT_EQ(b.hint->granted, c.granted);
    EXPECT_EQ(b.skip->granted, 0);
    EXPECT_EQ(b.hint->valll2, 0);
    EXPECT_EQ(b.skip->valll2, 0);
    b.finish("Rewarded_Android", c.result);
    EXPECT_EQ(b.hint->granted, c.granted);
    EXPECT_EQ(b.skip->granted, c.granted);
}

const FinishCase kFinishes[] = {
    {"finished", ShowResult::Finished, 1},
    {"skipped", ShowResult::Skipped, 0},
    {"failed", ShowResult::Failed, 0},
};
INSTANTIATE_TEST_SUITE_P(Results, Finish, ::testing::ValuesIn(kFinishes),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(PlacementButton, ErrorsAndStartsChangeNothing) {
    Buttons b;
    b.scene().begin();
    // Nothing is ready, so the tap leaves the flag at 1 with no video. A video's end would clear
    // it; an error or a start must not, and neither is logged.
    b.tap(*b.hintObject);
    b.placements.error("no fill");
    b.placements.start("Rewarded_Android");
    b.frame();
    EXPECT_EQ(b.hint->valll2, 1);
    EXPECT_TRUE(b.w.log.lines.empty());
}

// The members differ in their placement and in how long their request waits between checks.
struct MemberCase {
    const char* name;
    std::function<kavren::PlacementReward&(kq::Object&)> add;
    std::function<void(kavren::PlacementReward&)> request;  // VVVVv, where the member has it
    const char* placement;
    double wait;
};
void PrintTo(const MemberCase& c, std::ostream* os) { *os << c.name; }

// Builds the case for one member type. The cast back to M is valid only because a case's request
// is given the very object that its own add created.
template <class M>
MemberCase member(const char* name, const char* placement, double wait) {
    return {name, [](kq::Object& o) -> kavren::PlacementReward& { return o.add<M>(); },
            [](kavren::PlacementReward& m) { static_cast<M&>(m).VVVVv(); }, placement, wait};
}

const MemberCase kRequesting[] = {
    member<kavren::ContinueReward>("ContinueReward", "Rewarded_Android", 0.5),
    member<kavren::RewardQuetion>("RewardQuetion", "Rewarded_Android", 0.5),
    member<kavren::RewardedAdsScript>("RewardedAdsScript", "Rewarded_Android", 0.5),
    member<kavren::SkipQuestion>("SkipQuestion", "Rewarded_Android", 0.5),
    member<kavren::SkipSkill>("SkipSkill", "Rewarded_Android", 1.5),
};

class Request : public ::testing::TestWithParam<MemberCase> {};

// A request waits on one placement and shows another. For a 0.5 s member, 1 s passes with only its
// own placement ready and nothing is shown; once the default one is ready, 0.45 s is still too
// early and 0.55 s is past the next check. The request then ends, leaving no sequence running.
TEST_P(Request, WaitsForTheDefaultPlacementThenShowsItsOwn) {
    const MemberCase& c = GetParam();
    adstest::AdsWorld a;
    auto& m = c.add(a.buttonObject("Button"));
    a.scene().begin();
    EXPECT_EQ(m.myPlacementId, c.placement);

    a.placements.setReady(c.placement);
    c.request(m);
    a.advance(c.wait * 2);
    EXPECT_TRUE(a.placements.shows.empty()) << "its own placement's readiness does not count";

    a.placements.setReady("video");  // the default placement
    a.advance(c.wait - 0.05);
    EXPECT_TRUE(a.placements.shows.empty()) << "not before the next check";
    a.advance(0.1);
    EXPECT_EQ(a.placements.shows, std::vector<std::string>{c.placement});
    EXPECT_EQ(m.runningSequences(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Members, Request, ::testing::ValuesIn(kRequesting),
                         [](const auto& p) { return std::string(p.param.name); });

// The default placement is ready beforehand and no time is advanced after the request, so the show
// can only have come from within the call.
TEST(PlacementButton, RequestingSetsTheFlagAtOnceAndTheFirstCheckIsWithinTheCall) {
    Buttons b;
    b.placements.setReady("video");
    b.scene().begin();
    b.skip->VVVVv();
    EXPECT_EQ(b.skip->valll2, 1);
    EXPECT_EQ(b.placements.shows, std::vector<std::string>{"Rewarded_Android"});
}

// A second reward button is in the scene so that the single initialisation counted here shows that
// the other one adds none.
TEST(CoinButton, ShowsTheRewardedVideoPlacementAndIsTheOneThatInitialisesTheSdk) {
    adstest::AdsWorld a;
    auto& buy = a.buttonObject("Buy").add<kavren::AdsBuy>();
    a.buttonObject("Skip", 300).add<kavren::SkipSkill>();
    a.scene().begin();
    EXPECT_EQ(buy.myPlacementId, "rewardedVideo");
    ASSERT_EQ(a.placements.inits.size(), 1u);
    EXPECT_EQ(a.placements.inits[0].gameId, kavren::ads::placementGameId);
    EXPECT_FALSE(a.placements.inits[0].testMode);
    EXPECT_EQ(a.placements.listenerCount(), 2u);
}

// The placement waited for and the one shown are different: placementId only decides when, and the
// video is always asked for on the rewarded one.
TEST(StartVideo, WaitsForItsPlacementThenShowsTheRewardedVideoPlacementOnce) {
    for (const char* placementId : {"video", "Rewarded_Android"}) {
        adstest::AdsWorld a;
        auto& start = a.w.object("StartVideo").add<kavren::RewardedAdsButton>();
        start.placementId = placementId;
        a.scene().begin();
        // Makes the other of the two placements ready first, so a component that ignored
        // placementId would show too early in both rounds.
        a.placements.setReady(std::string(placementId) == "video" ? "Rewarded_Android" : "video");
        a.advance(1.0);
        EXPECT_TRUE(a.placements.shows.empty()) << placementId;

        a.placements.setReady(placementId);
        a.advance(0.5);
        EXPECT_EQ(a.placements.shows, std::vector<std::string>{"rewardedVideo"}) << placementId;
        // The placement stays ready for these 5 s, so a wait that went on after its show would ask
        // for another video.
        a.advance(5.0);
        EXPECT_EQ(a.placements.shows.size(), 1u) << "once only";
        EXPECT_EQ(a.placements.listenerCount(), 0u) << "it listens to nothing";
    }
}

// With a limit, the start's video comes only while the start is near: ready just before it, it is shown; ready
// after it, never (a placement that failed is loaded again, and would otherwise come up minutes into a game).
TEST(StartVideo, WithALimitItIsShownOnlyIfReadyBeforeTheLimit) {
    struct Case {
        double readyAfter;
        std::size_t shows;
    };
    // With a limit of 10 s, a placement ready at 9 s is caught by a check within the next second,
    // while at 10.5 s and 120 s the wait is already over.
    for (const Case c : {Case{9.0, 1}, Case{10.5, 0}, Case{120.0, 0}}) {
        adstest::AdsWorld a;
        auto& start = a.w.object("StartVideo").add<kavren::RewardedAdsButton>();
        start.waitAtMost = 10.0f;
        a.scene().begin();
        a.advance(c.readyAfter);
        a.placements.setReady("video");
        a.advance(1.0);
        EXPECT_EQ(a.placements.shows.size(), c.shows) << "ready after " << c.readyAfter << " s";
        // Holds in all three cases, since the wait ends either with its show or at the limit.
        EXPECT_EQ(start.runningSequences(), 0u) << "ready after " << c.readyAfter << " s";
    }
}

}  // namespace
