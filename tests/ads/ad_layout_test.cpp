/*
 * Loads the shipped scene on the offline ad network, brings the banner up and compares its world
 * rectangle with that of each button the walk finds outside the Ads subtree. The network is
 * attached before the scene begins, and the pending loads are finished before time moves on, so
 * the banner is up when its place is read.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "app/game_types.h"
#include "app/runtime.h"
#include "offline_ads/offline_ad_network.h"
#include "offline_ads/quiet_audio.h"
#include "platform/button.h"
#include "support/fakes.h"

namespace {

// The comparisons are strict, so rectangles that only touch do not overlap: a strip from y 0 to
// 100 and a button starting at y 100 give 100 < 100, which is false.
bool overlaps(const kq::Rect& a, const kq::Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// The shipped scene on the offline ad network, its banner loaded and shown at the bottom centre.
TEST(AdLayout, NoButtonOfAnyScreenSitsUnderTheBanner) {
    kqtest::World w;
    kq::QuietAudio quiet{w.audio};
    kq::OfflineAdNetwork network({});
    kq::Registry registry;
    kavren::app::registerGameTypes(registry);
    kq::Services services{w.store, w.random, w.log, quiet, w.keys, w.app, &network.adUnits(), &network.placements()};
    const auto data = std::filesystem::path(KQ_BUNDLED_DATA);
    auto scene = kavren::app::loadScene(registry, services, data);
    network.attach(*scene, &quiet);
    scene->begin();
    network.finishPendingLoads();
    scene->advance(0.1);
    ASSERT_TRUE(network.bannerShown());

    const kq::Object* banner = scene->find("Ads/AdBanner");
    ASSERT_NE(banner, nullptr);
    const kq::Rect strip = banner->placement().world();
    EXPECT_LT(strip.y + strip.h, 200.0f) << "the banner sits at the bottom";
    int buttons = 0;
    scene->walk([&](kq::Object& o) {
        // Objects below Ads/ are left out, since the banner lives there and would be compared with
        // itself.
        if (o.get<kq::Button>() == nullptr || o.path().rfind("Ads/", 0) == 0) return;
        ++buttons;
        const kq::Rect r = o.placement().world();
        EXPECT_FALSE(overlaps(r, strip)) << o.path() << " at " << r.x << "," << r.y << " " << r.w << "x" << r.h;
    });
    // A walk that found no buttons would pass every overlap check, so the count guards the test
    // itself.
    EXPECT_GT(buttons, 50) << "the walk saw the screens";
    scene.reset();  // before the network it was attached to
}

}  // namespace
