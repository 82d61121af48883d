#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ads/ad_recorder.h"
#include "offline_ads/offline_ad_network.h"
#include "offline_ads/quiet_audio.h"
#include "platform/button.h"
#include "platform/image.h"
#include "support/fakes.h"

namespace kqtest {

inline kq::OfflineAdNetwork::Settings uncapped() {
    kq::OfflineAdNetwork::Settings s;
    s.cap = 0.0;
    return s;
}

// A scene on the offline ad network, with one game button in the middle of the screen (Canvas/Hint) that counts
// the clicks it hears, and a recorder for what the SDKs deliver.
struct AdNetworkRig {
    World world;
    kq::QuietAudio quiet{world.audio};
    kq::OfflineAdNetwork network;
    std::unique_ptr<kq::Scene> scene;
    int hintClicks = 0;
    std::vector<std::string> heard;

    // Without a frequency cap unless the settings bring one: the network's other rules are told one at a time.
    explicit AdNetworkRig(kq::OfflineAdNetwork::Settings settings = uncapped()) : network(std::move(settings)) {
        kq::Services services{world.store, world.random, world.log, quiet, world.keys, world.app};
        services.adUnits = &network.adUnits();
        services.placementAds = &network.placements();
        scene = std::make_unique<kq::Scene>(services);
        kq::Object& canvas = scene->root().addChild("Canvas");
        canvas.layout.anchorMin = {0, 0};
        canvas.layout.anchorMax = {1, 1};
        canvas.layout.size = {0, 0};
        kq::Object& hint = canvas.addChild("Hint");
        hint.layout.size = {400, 200};
        hint.add<kq::Image>();
        hint.add<kq::Button>().addClickAction({"hint", [this] { ++hintClicks; }});
        // Two faces for the ad cards, as the content's picture bank would bring them.
        scene->assets().sprite("pictures/characters/amrel.png");
        scene->assets().sprite("pictures/characters/breda.png");
        scene->assets().sprite("pictures/ui/coin.png");
        network.attach(*scene, &quiet);
        scene->begin();
    }

    void advance(double seconds) { scene->advance(seconds); }
    void frame() { scene->frame(kq::Scene::kFrameStep); }
    bool shown(const std::string& path) const {
        const kq::Object* o = scene->find(path);
        return o != nullptr && o->shownInTree();
    }
    // A player's click at the centre of an object, through the same routing a finger takes; true if it hit
    // something that listens.
    bool click(const std::string& path) {
        const kq::Object* o = scene->find(path);
        if (o == nullptr) return false;
        return scene->input().click(o->placement().world().center()) != nullptr;
    }
    template <class Ad>
    void record(Ad& ad, const std::string& tag) {
        recordAdEvents(ad, tag, heard);
    }
};

// Hears every placement notification as one line.
struct PlacementRecorder final : kq::PlacementListener {
    std::vector<std::string> heard;
    void onReady(const std::string& p) override { heard.push_back("ready " + p); }
    void onDidError(const std::string& m) override { heard.push_back("error " + m); }
    void onDidStart(const std::string& p) override { heard.push_back("start " + p); }
    void onDidFinish(const std::string& p, kq::ShowResult r, kq::ShowId) override {
        heard.push_back("finish " + p + " " + kq::showResultName(r));
    }
};

}  // namespace kqtest
