#pragma once

#include <memory>
#include <string>

#include "support/fake_ad_sdks.h"
#include "platform/button.h"
#include "platform/image.h"
#include "platform/object.h"
#include "platform/scene.h"
#include "support/fakes.h"

namespace adstest {

// A scene whose services carry the two fake ad SDKs. The fakes are declared first so they outlive the scene.
struct AdsWorld {
    kq::FakeAdUnitSdk units;
    kq::FakePlacementAdSdk placements;
    kqtest::World w;

    AdsWorld() { w.withAds(units, placements); }

    kq::Scene& scene() { return *w.scene; }
    void frame() { w.scene->frame(kq::Scene::kFrameStep); }
    void advance(double seconds) { w.scene->advance(seconds); }

    // An object with a pressable button, `x` reference units right of the screen's middle.
    kq::Object& buttonObject(const std::string& name, float x = 0) {
        kq::Object& o = w.object(name);
        o.layout.size = {200, 100};
        o.layout.anchoredPosition = {x, 0};
        o.add<kq::Image>();
        o.add<kq::Button>();
        return o;
    }
    // A finger's tap on the object: every click listener hears it, the button acts only if interactable.
    void tap(kq::Object& o) { w.scene->input().click(o.placement().world().center()); }
};

}  // namespace adstest
