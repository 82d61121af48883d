#include <gtest/gtest.h>

#include "platform/button.h"
#include "shipped_ads.h"

namespace {

// Where the banner strip lies at the bottom centre of the reference screen (the ad layer's own size for it).
constexpr kq::Rect kBanner{60, 24, 960, 140};

bool overlaps(const kq::Rect& a, const kq::Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

TEST(AdLayout, NoButtonOfAnyScreenSitsUnderTheBanner) {
    adstest::ShippedAds g;
    g.scene().walk([&](kq::Object& o) {
        if (o.get<kq::Button>() == nullptr) return;
        const kq::Rect r = o.placement().world();
        EXPECT_FALSE(overlaps(r, kBanner)) << o.path() << " at " << r.x << "," << r.y << " " << r.w << "x" << r.h;
    });
}

}  // namespace
