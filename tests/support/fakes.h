#pragma once

#include <deque>
#include <memory>
#include <string>
#include <utility>
#include <vector>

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

// A scene with fakes for every service, and what the game did to them.
struct World {
    kq::MemoryStore store;
    ScriptedRandom random;
    RecordingLog log;
    RecordingAudio audio;
    kq::KeyState keys;
    RecordingApp app;
    std::vector<std::pair<std::string, std::string>> clips;  // (object path, clip) in the order asked
    std::unique_ptr<kq::Scene> scene;

    explicit World(std::filesystem::path dataDir = {}) {
        scene = std::make_unique<kq::Scene>(kq::Services{store, random, log, audio, keys, app}, std::move(dataDir));
        scene->clipObserver = [this](const kq::Object& o, std::string_view clip) {
            clips.emplace_back(o.path(), std::string(clip));
        };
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
};

}  // namespace kqtest
