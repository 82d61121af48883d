#pragma once

#include "support/fake_ad_sdks.h"
#include "support/shipped_scene.h"

namespace adstest {

// The shipped scene over the two fake ad SDKs, started. The fakes come first so they outlive the scene.
struct ShippedAds {
    kq::FakeAdUnitSdk units;
    kq::FakePlacementAdSdk placements;
    kqtest::ShippedScene s{"scenes/main.yaml", &units, &placements};

    ShippedAds() { s.begin(); }
    explicit ShippedAds(int language) {
        s.w.store.preset("Language", language);
        s.begin();
    }

    kq::Scene& scene() { return *s.w.scene; }
    void frame() { scene().frame(kq::Scene::kFrameStep); }
    void advance(double seconds) { scene().advance(seconds); }
};

}  // namespace adstest
