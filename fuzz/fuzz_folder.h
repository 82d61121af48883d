#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>

#include "app/runtime.h"
#include "platform/memory_store.h"
#include "platform/services.h"

namespace kqfuzz {

// A private folder for one fuzzing process, removed when it ends.
const std::filesystem::path& scratchFolder();

// A content folder holding a copy of the build's bundled content (fonts included), made once a process;
// targets write their input into it.
const std::filesystem::path& contentFolder();

void writeFile(const std::filesystem::path& file, std::string_view bytes);

struct QuietLog final : kq::Log {
    void line(std::string_view) override {}
};

// Services that record nothing, for loading a scene.
struct QuietWorld {
    struct FirstRandom final : kq::Random {
        std::int32_t range(std::int32_t min, std::int32_t) override { return min; }
    };
    struct SilentAudio final : kq::Audio {
        void play(const kq::SoundClip&, float) override {}
        void setListenerVolume(float volume) override { volume_ = volume; }
        float listenerVolume() const override { return volume_; }
        float volume_ = 1.0f;
    };

    kq::MemoryStore store;
    FirstRandom random;
    QuietLog log;
    SilentAudio audio;
    kq::KeyState keys;
    kavren::app::AppControl app;

    kq::Services services() { return {store, random, log, audio, keys, app}; }
};

}  // namespace kqfuzz
