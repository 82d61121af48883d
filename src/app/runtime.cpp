#include "app/runtime.h"

#include <ostream>

#include "platform/scene_loader.h"
#include "platform/preferences_path.h"

namespace kavren::app {

StdRandom::StdRandom(std::optional<std::uint32_t> seed) : engine_(seed ? *seed : std::random_device{}()) {}

std::int32_t StdRandom::range(std::int32_t min, std::int32_t max) {
    if (max <= min) return min;
    std::uniform_int_distribution<std::int32_t> pick(min, max - 1);
    return pick(engine_);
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
    auto scene = std::make_unique<kq::Scene>(services, dataDir);
    kq::SceneLoader(registry, *scene).load(kSceneFile);
    return scene;
}

}  // namespace kavren::app
