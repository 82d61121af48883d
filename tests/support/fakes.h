#pragma once

#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/ads/ad_unit_sdk.h"
#include "platform/ads/placement_ad_sdk.h"
#include "platform/assets.h"
#include "platform/memory_store.h"
#include "platform/scene.h"
#include "platform/services.h"

namespace kqtest {

struct RecordingLog final : kq::Log {
    std::vector<std::string> lines;
    void line(std::string_view text) override { lines.emplace_back(text); }
};

struct PlayedSound {
    std::string path;
    float volume;
};

struct RecordingAudio final : kq::Audio {
    std::vector<PlayedSound> played;
    float volume = 1.0f;
    void play(const kq::SoundClip& clip, float volumeScale) override { played.push_back({clip.path, volumeScale}); }
    void setListenerVolume(float v) override { volume = v; }
    float listenerVolume() const override { return volume; }
};

// Returns scripted values first, then the lower bound of each range. Records every range asked for.
struct ScriptedRandom final : kq::Random {
    std::deque<std::int32_t> script;
    std::vector<std::pair<std::int32_t, std::int32_t>> asked;
    std::int32_t range(std::int32_t min, std::int32_t max) override {
        asked.emplace_back(min, max);
        if (!script.empty()) {
            const std::int32_t v = script.front();
            script.pop_front();
            return v;
        }
        return min;
    }
};

struct RecordingApp final : kq::Application {
    int quits = 0;
    std::vector<std::string> opened;
    void quit() override { ++quits; }
    void openAddress(const std::string& address) override { opened.push_back(address); }
};

struct StoreWrite {
    std::string key;
    std::int32_t value;
    friend bool operator==(const StoreWrite&, const StoreWrite&) = default;
};

// The preference store of the tests: values in memory, and every write the game made, in order. A test that sets
// up stored progress with preset() leaves the record of writes to the game.
struct RecordingStore final : kq::PreferenceStore {
    std::vector<StoreWrite> writes;
    // Called before each write lands, so a test can look at the screen at that moment.
    std::function<void(std::string_view key, std::int32_t value)> beforeSet;

    std::int32_t get(std::string_view key) override { return values_.get(key); }
    void set(std::string_view key, std::int32_t value) override {
        if (beforeSet) beforeSet(key, value);
        writes.push_back({std::string(key), value});
        values_.set(key, value);
    }
    void preset(std::string_view key, std::int32_t value) { values_.set(key, value); }
    bool has(std::string_view key) const { return values_.has(key); }
    const std::map<std::string, std::int32_t, std::less<>>& values() const { return values_.values(); }
    std::vector<std::int32_t> writesOf(std::string_view key) const {
        std::vector<std::int32_t> out;
        for (const auto& w : writes) {
            if (w.key == key) out.push_back(w.value);
        }
        return out;
    }

private:
    kq::MemoryStore values_;
};

// A scene with fakes for every service, and what the game did to them. The one world of the game's tests: a
// screen built by hand in it, or the shipped scene loaded into it (support/shipped_scene.h).
struct World {
    RecordingStore store;
    ScriptedRandom random;
    RecordingLog log;
    RecordingAudio audio;
    kq::KeyState keys;
    RecordingApp app;
    std::vector<std::pair<std::string, std::string>> clips;  // (object path, clip) in the order asked
    std::unique_ptr<kq::Scene> scene;

    explicit World(std::filesystem::path dataDir = {}) : dataDir_(std::move(dataDir)) {
        open(kq::Services{store, random, log, audio, keys, app});
    }

    // A fresh scene over the same fakes with the two ad SDKs behind it, their events delivered to it: for the
    // tests that play ads. Call it before anything is put in the scene.
    void withAds(kq::AdUnitSdk& units, kq::PlacementAdSdk& placements) {
        open(kq::Services{store, random, log, audio, keys, app, &units, &placements});
        units.events().deliverTo(*scene);
        placements.events().deliverTo(*scene);
    }

    kq::Object& object(const std::string& name, kq::Object* parent = nullptr) {
        return (parent ? *parent : scene->root()).addChild(name);
    }
    std::vector<std::string> soundPaths() const {
        std::vector<std::string> out;
        for (auto& s : audio.played) out.push_back(s.path);
        return out;
    }
    std::vector<std::string> clipsOn(const std::string& path) const {
        std::vector<std::string> out;
        for (auto& [p, c] : clips) {
            if (p == path) out.push_back(c);
        }
        return out;
    }

private:
    void open(const kq::Services& services) {
        scene = std::make_unique<kq::Scene>(services, dataDir_);
        scene->clipObserver = [this](const kq::Object& o, std::string_view clip) {
            clips.emplace_back(o.path(), std::string(clip));
        };
    }

    std::filesystem::path dataDir_;
};

}  // namespace kqtest
