#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string>

#include "offline_ads/ad_words.h"
#include "platform/registry.h"
#include "platform/scene.h"
#include "platform/scene_loader.h"
#include "platform/services.h"

namespace kavren::app {

// Uniform integers from a Mersenne twister; seeded from the device unless the command line fixes the seed.
// A seed gives the same draws with every compiler and standard library.
class StdRandom final : public kq::Random {
public:
    explicit StdRandom(std::optional<std::uint32_t> seed);
    std::int32_t range(std::int32_t min, std::int32_t max) override;

private:
    std::mt19937 engine_;
};

// Debug log lines go to standard error, so standard output stays free for the driver's answers. A quiet log
// (--quiet) writes its errors alone.
class StreamLog final : public kq::Log {
public:
    explicit StreamLog(std::ostream& out, bool quiet = false) : out_(out), quiet_(quiet) {}
    void line(std::string_view text) override;
    void error(std::string_view text) override;

private:
    void write(std::string_view text);

    std::ostream& out_;
    bool quiet_;
    std::mutex mutex_;  // the store may say something from its opening thread while the window opens
};

// Sound that goes nowhere, with a listener volume that still remembers what it was set to.
class SilentAudio final : public kq::Audio {
public:
    void play(const kq::SoundClip&, float) override {}
    void setListenerVolume(float volume) override { volume_ = volume; }
    float listenerVolume() const override { return volume_; }

private:
    float volume_ = 1.0f;
};

// Quit asks the frame loop to stop after this frame; addresses are handed to a callback (the backend opens them).
class AppControl final : public kq::Application {
public:
    void quit() override { quitRequested_ = true; }
    void openAddress(const std::string& address) override;
    bool quitRequested() const { return quitRequested_; }
    std::function<void(const std::string&)> opener;

private:
    bool quitRequested_ = false;
};

// Where progress is kept when the command line names no file.
std::filesystem::path defaultPrefsFile();

// Loads and checks the scene of a content folder. Throws kq::ContentError on bad content. Clicks and clip events
// call operations through the registry, so it must outlive the scene.
std::unique_ptr<kq::Scene> loadScene(const kq::Registry& registry, const kq::Services& services,
                                     const std::filesystem::path& dataDir);

// The offline ad network's words, from the scene's content folder; none when it has no such bank. Throws
// kq::ContentError when they are there and wrong.
kq::AdWords loadAdWords(const kq::Registry& registry, kq::Scene& scene);

inline constexpr const char* kSceneFile = "scenes/main.yaml";

}  // namespace kavren::app
