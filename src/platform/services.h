#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <string_view>

namespace kq {

struct SoundClip;

// Persistent integers under text keys. An absent key reads 0.
class PreferenceStore {
public:
    virtual ~PreferenceStore() = default;
    virtual std::int32_t get(std::string_view key) = 0;
    virtual void set(std::string_view key, std::int32_t value) = 0;
};

// Uniform integers in [min, max). The game never seeds it; the app does.
class Random {
public:
    virtual ~Random() = default;
    virtual std::int32_t range(std::int32_t min, std::int32_t max) = 0;
};

// The debug log. Its errors are the lines that say something went wrong for the player (progress that cannot be
// kept, a picture that will not decode); a quiet log keeps those and drops the rest.
class Log {
public:
    virtual ~Log() = default;
    virtual void line(std::string_view text) = 0;
    virtual void error(std::string_view text) { line(text); }
};

// One-shot sounds under one global listener volume.
class Audio {
public:
    virtual ~Audio() = default;
    virtual void play(const SoundClip& clip, float volumeScale) = 0;
    virtual void setListenerVolume(float volume) = 0;
    virtual float listenerVolume() const = 0;
};

// Which named keys are held in the current frame ("escape" is the phone's Back key).
class KeyState {
public:
    bool held(std::string_view name) const { return held_.count(std::string(name)) != 0; }
    void press(std::string_view name) { held_.insert(std::string(name)); }
    void release(std::string_view name) { held_.erase(std::string(name)); }

private:
    std::set<std::string> held_;
};

class Application {
public:
    virtual ~Application() = default;
    virtual void quit() = 0;
    virtual void openAddress(const std::string& address) = 0;
};

class AdUnitSdk;
class PlacementAdSdk;

// Everything a component may reach outside the scene. Handed in, never global.
struct Services {
    PreferenceStore& store;
    Random& random;
    Log& log;
    Audio& audio;
    KeyState& keys;
    Application& app;
    // The two ad SDKs (src/platform/ads/). Null where a scene runs without ads; the app always wires both.
    AdUnitSdk* adUnits = nullptr;
    PlacementAdSdk* placementAds = nullptr;
};

}  // namespace kq
