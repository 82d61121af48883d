#include "app/runtime.h"

#include <ostream>

#include "offline_ads/offline_ads_types.h"
#include "platform/preferences_path.h"
#include "platform/scene_loader.h"

namespace kavren::app {

StdRandom::StdRandom(std::optional<std::uint32_t> seed) : engine_(seed ? *seed : std::random_device{}()) {}

std::int32_t StdRandom::range(std::int32_t min, std::int32_t max) {
    if (max <= min) return min;
    // Our own mapping, not uniform_int_distribution: the engine's output is fixed by the standard but each
    // library maps it to a range its own way, and a seeded run must draw the same questions everywhere.
    // Draws past the last whole multiple of the span are thrown back, so every value is equally likely.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    constexpr std::uint64_t kDraws = std::uint64_t{1} << 32;
    const std::uint64_t limit = kDraws - kDraws % span;
    std::uint64_t draw = 0;
    do {
        draw = static_cast<std::uint32_t>(engine_());
    } while (draw >= limit);
    return static_cast<std::int32_t>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(draw % span));
}

void StreamLog::line(std::string_view text) {
    if (!quiet_) write(text);
}

void StreamLog::error(std::string_view text) { write(text); }

void StreamLog::write(std::string_view text) {
    const std::lock_guard lock(mutex_);
    out_ << text << '\n' << std::flush;
}

void AppControl::openAddress(const std::string& address) {
    if (opener) opener(address);
}

std::filesystem::path defaultPrefsFile() {
    return kq::defaultPreferencesPath(kq::processEnvironment);
}

std::unique_ptr<kq::Scene> loadScene(const kq::Registry& registry, const kq::Services& services,
                                     const std::filesystem::path& dataDir) {
    // The scene is owned before loading starts, so a ContentError frees it on the way out.
    auto scene = std::make_unique<kq::Scene>(services, dataDir);
    kq::SceneLoader(registry, *scene).load(kSceneFile);
    return scene;
}

kq::AdWords loadAdWords(const kq::Registry& registry, kq::Scene& scene) {
    return kq::SceneLoader(registry, scene).loadRecordIfThere<kq::AdWords>(kq::kAdWordsFile).value_or(kq::AdWords{});
}

}  // namespace kavren::app
