#include <gtest/gtest.h>

#include "ad_network_fixture.h"
#include "platform/sdl/headless.h"

namespace {

using kqtest::Rgba;

// The ad layer and the banner as a player sees them: drawn over the game, and gone again without a trace (the
// painter redraws only what changed, so whatever an ad covered must come back).
struct DrawnAds : ::testing::Test {
    kq::sdl::SdlLibrary sdl{kq::sdl::SdlLibrary::Video::Headless};
    kq::sdl::Window window{kqtest::Headless::options(216, 384)};
    kqtest::AdNetworkRig rig;
    kq::sdl::ScenePainter painter{window.renderer(), *rig.scene, rig.world.log};

    DrawnAds() {
        // The game: one bright full-screen background under everything (the rig's hint button sits in the middle).
        rig.scene->find("Canvas")->add<kq::Image>().color = {0.9f, 0.1f, 0.1f, 1.0f};
    }
    Rgba pixel(int x, int y) {
        rig.frame();
        painter.draw(*rig.scene, window.pixelWidth(), window.pixelHeight());
        auto s = window.readPixels();
        return kqtest::pixelAt(s.get(), x, y);
    }
};

const Rgba kGame{230, 26, 26, 255};
const Rgba kBackdrop{11, 15, 34, 255};

TEST_F(DrawnAds, AFullScreenAdCoversTheGameAndLeavesItWhole) {
    EXPECT_TRUE(kqtest::near(pixel(10, 10), kGame)) << pixel(10, 10);
    auto ad = rig.network.adUnits().createInterstitial("inter");
    ad->load(kq::AdRequest{});
    rig.advance(1.1);
    ad->show();
    for (auto [x, y] : {std::pair{10, 150}, std::pair{200, 380}}) {
        EXPECT_TRUE(kqtest::near(pixel(x, y), kBackdrop)) << x << "," << y << ": " << pixel(x, y);
    }
    rig.advance(2.1);
    rig.network.pressClose();
    for (auto [x, y] : {std::pair{10, 150}, std::pair{200, 380}, std::pair{108, 192}}) {
        const Rgba p = pixel(x, y);
        EXPECT_FALSE(kqtest::near(p, kBackdrop)) << x << "," << y << ": " << p;
    }
    EXPECT_TRUE(kqtest::near(pixel(10, 150), kGame));
}

TEST_F(DrawnAds, TheBannerIsDrawnAtTheBottomCentreAndGoesWhenHidden) {
    kq::Lifetime owner;
    auto& sdk = rig.network.placements();
    sdk.loadBanner("", owner, {});
    sdk.showBanner("Banner_Android", owner, {});
    rig.advance(1.1);
    const Rgba strip = pixel(108, 372);
    EXPECT_FALSE(kqtest::near(strip, kGame)) << strip;
    EXPECT_TRUE(kqtest::near(pixel(20, 300), kGame)) << "only a strip";
    sdk.hideBanner(false);
    EXPECT_TRUE(kqtest::near(pixel(108, 372), kGame)) << pixel(108, 372);
}

}  // namespace
