#pragma once

#include <filesystem>
#include <map>
#include <set>

#include "platform/assets.h"
#include "platform/services.h"
#include "platform/sdl/sdl_handles.h"

namespace kq::sdl {

// One-shot sounds through SDL_mixer, overlapping on as many channels as they need, under one listener volume.
// The device opens at the first sound or at open(); sounds are decoded the first time they play. With no device
// the game runs silent and says so once; a sound that will not decode is logged once and stays silent.
class MixerAudio final : public Audio {
public:
    MixerAudio(std::filesystem::path dataDir, Log& log);
    MixerAudio(const MixerAudio&) = delete;
    MixerAudio& operator=(const MixerAudio&) = delete;
    ~MixerAudio() override;

    void play(const SoundClip& clip, float volumeScale) override;
    void setListenerVolume(float volume) override;
    float listenerVolume() const override { return volume_; }

    // Opens the device if it is not open yet; false when there is none.
    bool open();
    bool isOpen() const { return open_; }
    int channels() const;
    int playing() const;

private:
    Mix_Chunk* chunk(const SoundClip& clip);
    int freeChannel();

    std::filesystem::path dataDir_;
    Log& log_;
    float volume_ = 1.0f;
    bool tried_ = false;
    bool open_ = false;
    std::map<const SoundClip*, ChunkPtr> chunks_;
    std::set<const SoundClip*> failed_;
};

}  // namespace kq::sdl
