/*
 * Drives a banner component and its load, show and hide buttons against the fake placement SDK. A
 * test begins the scene, answers the pending load with success or failure, runs a frame so the
 * component hears the answer, then taps buttons and reads the calls the fake recorded. Click
 * actions pile up with each successful load, so the number of loads before a tap decides the
 * expected counts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/banner_placement.h"
#include "ads_world.h"

namespace {

struct Banner : adstest::AdsWorld {
    kq::Object* load = nullptr;
    kq::Object* show = nullptr;
    kq::Object* hide = nullptr;
    kavren::bannerPlacement* banner = nullptr;

    Banner() {
        load = &buttonObject("Load", -300);
        show = &buttonObject("Show", 0);
        hide = &buttonObject("Hide", 300);
        // The buttons start out disabled, so one found interactable later was enabled by the
        // component and not by its default.
        for (kq::Object* o : {load, show, hide}) o->get<kq::Button>()->interactable = false;
        banner = &w.object("Banner").add<kavren::bannerPlacement>();
        banner->_loadBannerButton = load->get<kq::Button>();
        banner->_showBannerButton = show->get<kq::Button>();
        banner->_hideBannerButton = hide->get<kq::Button>();
        banner->_adUnitId = "Banner_Android";
    }
    // The answer reaches the component only once a frame has run. A failed ASSERT leaves this
    // helper but not the test that called it.
    void finishLoad() {
        ASSERT_TRUE(placements.finishBannerLoad());
        frame();
    }
};

TEST(BannerAd, StartPlacesItLoadsItAndAsksToShowItBeforeTheLoadAnswers) {
    Banner b;
    b.scene().begin();
    EXPECT_EQ(b.placements.bannerPosition, kq::BannerPosition::BottomCenter);
    EXPECT_EQ(b.placements.bannerLoads, std::vector<std::string>{"Banner_Android"});
    EXPECT_EQ(b.placements.pendingBannerLoads(), 1u) << "the load has not answered";
    EXPECT_EQ(b.placements.bannerShows, std::vector<std::string>{"Banner_Android"});
    EXPECT_TRUE(b.load->get<kq::Button>()->interactable);
    EXPECT_FALSE(b.show->get<kq::Button>()->interactable) << "show and hide wait for a load";
    EXPECT_FALSE(b.hide->get<kq::Button>()->interactable);
}

// The load takes its name from _adUnitId, while the show still asks for Banner_Android after that
// field has been changed.
TEST(BannerAd, TheLoadNamesTheLoadedPlacementAndTheShowTheShownOne) {
    Banner b;
    b.banner->_adUnitId = "";  // as the component has it unless content says otherwise
    b.scene().begin();
    EXPECT_EQ(b.placements.bannerLoads, std::vector<std::string>{""});
    EXPECT_EQ(b.placements.bannerShows, std::vector<std::string>{"Banner_Android"});
}

TEST(BannerAd, EachSuccessfulLoadAddsTheShowAndHideActionsOnceMore) {
    Banner b;
    b.scene().begin();
    b.finishLoad();
    EXPECT_EQ(b.w.log.lines, std::vector<std::string>{"Banner loaded"});
    EXPECT_TRUE(b.show->get<kq::Button>()->interactable);
    EXPECT_TRUE(b.hide->get<kq::Button>()->interactable);
    b.tap(*b.show);
    b.tap(*b.hide);
    EXPECT_EQ(b.placements.bannerShows.size(), 2u) << "the start's show and one press";
    EXPECT_EQ(b.placements.bannerHides, std::vector<bool>{false}) << "hidden, not destroyed";

    // The second load adds a second action to both buttons. Shows go from 2 to 4 with one tap, and
    // hides from 1 to 3.
    b.tap(*b.load);
    EXPECT_EQ(b.placements.bannerLoads.size(), 2u);
    b.finishLoad();
    b.tap(*b.show);
    b.tap(*b.hide);
    EXPECT_EQ(b.placements.bannerShows.size(), 4u) << "after two loads one press shows twice";
    EXPECT_EQ(b.placements.bannerHides, (std::vector<bool>{false, false, false}));
}

TEST(BannerAd, ALoadErrorIsLoggedAndAddsNothingAndTheLoadButtonTriesAgain) {
    Banner b;
    b.scene().begin();
    ASSERT_TRUE(b.placements.failBannerLoad("no fill"));
    b.frame();
    EXPECT_EQ(b.w.log.lines, std::vector<std::string>{"Banner Error: no fill"});
    EXPECT_FALSE(b.show->get<kq::Button>()->interactable);
    // The empty listener list proves more than the disabled button does: a tap also reaches the
    // listeners of a disabled button.
    EXPECT_TRUE(b.show->get<kq::Button>()->onClick.empty());
    b.tap(*b.load);
    b.finishLoad();
    EXPECT_EQ(b.w.log.lines, (std::vector<std::string>{"Banner Error: no fill", "Banner loaded"}));
}

TEST(BannerAd, ItsCallbacksAndButtonActionsEndWithIt) {
    Banner b;
    b.scene().begin();
    b.finishLoad();
    // This tap leaves a load pending when the component is destroyed, so its answer arrives with
    // nobody left to hear it. The final counts are therefore one show from the start, and two
    // loads, from the start and this tap.
    b.tap(*b.load);
    b.banner->object().destroy();
    b.frame();
    b.finishLoad();
    EXPECT_EQ(b.w.log.lines, std::vector<std::string>{"Banner loaded"}) << "a gone banner component hears nothing";
    b.tap(*b.show);
    b.tap(*b.load);
    EXPECT_EQ(b.placements.bannerShows.size(), 1u) << "its buttons' actions do nothing once it is gone";
    EXPECT_EQ(b.placements.bannerLoads.size(), 2u);
}

}  // namespace
