/*
 * Loads the menu fixture through ShippedScene and checks where its extras sit, how they move and
 * what a tap on them does. Positions are read from the loaded scene without starting it; the other
 * tests call begin(), with any random script or stored value put in place first, and then run
 * frames or taps.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/keys.h"
#include "platform/image.h"
#include "platform/label.h"
#include "support/shipped_scene.h"
#include "ui/spawn_pontss.h"
#include "ui/store_settings.h"

namespace {

using kqtest::ShippedScene;

// Our menu items stay in the bottom strip so the menu's own buttons have the middle.
TEST(MenuExtras, TheBottomItemsStayInTheBottom300Units) {
    ShippedScene s(kqtest::menuFixture());
    for (const char* name : {"MenuKnifeLeft", "MenuFireLeft", "RateButton", "MenuFireRight", "MenuKnifeRight"}) {
        // y counts upwards, so the strip is 0 to 300. All four edges are checked: no item may
        // stick out at the sides either.
        const kq::Rect r = s.at(name).placement().world();
        EXPECT_GE(r.y, 0.0f) << name;
        EXPECT_LE(r.y + r.h, 300.0f) << name;
        EXPECT_GE(r.x, 0.0f) << name;
        EXPECT_LE(r.x + r.w, 1080.0f) << name;
    }
}

TEST(MenuExtras, SparksComeAndGoBehindEverythingAndNeverTakeATouch) {
    ShippedScene s(kqtest::menuFixture());
    auto* spawn = s.at("MenuSparks").get<kavren::SpawnPontss>();
    ASSERT_EQ(spawn->points.size(), 40u);
    // The list counts from 0 and the names from 1: 5 shows MenuSpark06 and 9 hides MenuSpark10.
    s.w.random.script = {5, 9};
    s.w.scene->begin();
    // Puts both the wrong way round before the first pass, so the pass itself has to change them.
    s.at("MenuSpark06").hide();
    s.at("MenuSpark10").show();
    s.w.scene->frame(kq::Scene::kFrameStep);
    EXPECT_TRUE(s.at("MenuSpark06").shownSelf());
    EXPECT_FALSE(s.at("MenuSpark10").shownSelf());

    for (auto* point : spawn->points) {
        ASSERT_NE(point, nullptr);
        point->show();
        // Null means that nothing at the spark's centre takes the touch, neither the spark nor
        // anything around it.
        EXPECT_EQ(s.w.scene->input().hitTest(point->placement().world().center()), nullptr) << point->name();
    }
}

TEST(MenuExtras, TheFiresFlickerFromTheStart) {
    ShippedScene s(kqtest::menuFixture());
    s.w.scene->begin();
    auto sprite = [&](const char* name) { return s.at(name).get<kq::Image>()->sprite()->path; };
    EXPECT_EQ(sprite("MenuFireLeft"), "pictures/ui/fire_0.png");
    s.w.scene->advance(0.12);
    EXPECT_EQ(sprite("MenuFireLeft"), "pictures/ui/fire_1.png");
    EXPECT_EQ(sprite("MenuFireRight"), "pictures/ui/fire_3.png");
}

TEST(MenuExtras, TheRateButtonOpensOurPageAndItsStarPopsAndSettles) {
    ShippedScene s(kqtest::menuFixture());
    s.w.scene->begin();
    EXPECT_EQ(s.at("Canvas/MainMenu/RateButton/Label").get<kq::Label>()->text(), "Rate");

    // tap() also runs the frame that delivers the press, so its effects can be checked straight
    // away.
    EXPECT_EQ(s.tap("RateButton"), &s.at("RateButton"));
    ASSERT_EQ(s.w.app.opened.size(), 1u);
    EXPECT_EQ(s.w.app.opened[0], std::string("https://") + KQ_STORE_HOST + "/store/apps/details?id=" + KQ_PACKAGE_ID);
    EXPECT_EQ(s.at("RateStar").layout.localScale, (kq::Vec3{1.1f, 1.1f, 1.0f}));
    EXPECT_EQ(s.w.clipsOn("Canvas/MainMenu/RateButton/RateGlint"), (std::vector<std::string>{"RateGlint"}));
    s.w.scene->advance(0.25);
    EXPECT_EQ(s.at("RateStar").layout.localScale, (kq::Vec3{1.0f, 1.0f, 1.0f}));
}

TEST(SettingsSound, TheIconShowsTheStoredSettingAndATapFlipsIt) {
    ShippedScene s(kqtest::menuFixture());
    // A stored 1 means sound off: volume 0 and the off icon showing.
    s.w.store.set(kavren::keys::Soundd, 1);
    s.w.scene->begin();
    // Swaps the menu for the settings, as a tap only reaches what is showing.
    s.at("Canvas/MainMenu").hide();
    s.at("Canvas/Settings").show();
    auto shown = [&] { return std::pair{s.at("SoundOnIcon").shownSelf(), s.at("SoundOffIcon").shownSelf()}; };
    EXPECT_EQ(shown(), (std::pair{false, true}));
    EXPECT_FLOAT_EQ(s.w.audio.volume, 0.0f);

    EXPECT_EQ(s.tap("SoundOffIcon"), &s.at("SoundOffIcon"));
    EXPECT_EQ(shown(), (std::pair{true, false}));
    EXPECT_FLOAT_EQ(s.w.audio.volume, 1.0f);
    EXPECT_EQ(s.w.store.get(kavren::keys::Soundd), 0);

    EXPECT_EQ(s.tap("SoundOnIcon"), &s.at("SoundOnIcon"));
    EXPECT_EQ(shown(), (std::pair{false, true}));
    EXPECT_FLOAT_EQ(s.w.audio.volume, 0.0f);
    EXPECT_EQ(s.w.store.get(kavren::keys::Soundd), 1);
}

TEST(SettingsSound, TheRowSitsBelowTheCardsMiddle) {
    ShippedScene s(kqtest::menuFixture());
    const kq::Vec2 card = s.at("Canvas/Settings/Card").placement().world().center();
    const kq::Rect row = s.at("SoundRow").placement().world();
    EXPECT_FLOAT_EQ(row.center().x, card.x);
    // With a height of 160 centred 290 below, the row reaches from 210 to 370 units below the
    // card's middle.
    EXPECT_FLOAT_EQ(row.center().y, card.y - 290.0f);
    EXPECT_FLOAT_EQ(row.w, 600.0f);
    EXPECT_FLOAT_EQ(row.h, 160.0f);
}

}  // namespace
