#pragma once

#include <SDL2/SDL.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "platform/assets.h"
#include "platform/services.h"
#include "platform/sdl/sound_mixer.h"

namespace kq::sdl {

// Reads a WAV file into the mixer's format (stereo float at SoundMixer's rate), or says why it cannot.
struct DecodedSound {
    std::shared_ptr<const SoundSamples> samples;
    std::string error;
};
DecodedSound decodeSound(const std::filesystem::path& file);
// The same with the header read before; the file must still be the sound it describes.
DecodedSound decodeSound(const std::filesystem::path& file, const WavHeader& head);
// A sound of the content folder, from the header its load kept (read here when nothing has).
DecodedSound decodeSound(const std::filesystem::path& dataDir, const SoundClip& clip);

// Runs that make no sound to anyone (headless, driven) take SDL's dummy sound driver, so they never wait for or
// complain about a sound card. SDL_AUDIODRIVER in the environment still wins. Call before the device opens.
void preferDummySoundDriver();

// One-shot sounds on SDL's own audio device, overlapping, under one listener volume. The device opens at the
// first sound or at open(); sounds are decoded the first time they play. With no device the game runs silent and
// says so once, in one line of its own (the system sound library's own complaints are kept quiet); a sound that will not decode is logged once and stays silent.
class SdlAudio final : public Audio {
public:
    static constexpr int kRate = 44100;

    SdlAudio(std::filesystem::path dataDir, Log& log);
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;
    ~SdlAudio() override;

    void play(const SoundClip& clip, float volumeScale) override;
    void setListenerVolume(float volume) override;
    float listenerVolume() const override { return volume_; }

    // Opens the device if it is not open yet; false when there is none.
    bool open();
    bool isOpen() const { return device_ != 0; }
    std::size_t playing() const;

private:
    static void fill(void* self, Uint8* stream, int len);
    std::shared_ptr<const SoundSamples> sound(const SoundClip& clip);

    std::filesystem::path dataDir_;
    Log& log_;
    float volume_ = 1.0f;
    bool tried_ = false;
    SDL_AudioDeviceID device_ = 0;
    SoundMixer mixer_;  // touched by the device's thread: only under the device lock
    // Decoded sounds, kept for playing again up to kKeptBytes in all: past that the one played longest ago goes
    // (a voice still playing it keeps its samples until it ends), so many long sounds never add up.
    static constexpr std::size_t kKeptBytes = 64u << 20;
    struct Kept {
        std::shared_ptr<const SoundSamples> samples;
        std::uint64_t lastPlayed = 0;
    };
    std::map<const SoundClip*, Kept> sounds_;
    std::uint64_t plays_ = 0;
    std::set<const SoundClip*> failed_;
};

}  // namespace kq::sdl
