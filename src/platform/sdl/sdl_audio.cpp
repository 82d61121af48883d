#include "platform/sdl/sdl_audio.h"

#if KQ_QUIET_ALSA
#include <alsa/asoundlib.h>
#endif

#include <algorithm>
#include <cstring>
#include <vector>

namespace kq::sdl {

namespace {

// A short buffer: a right answer should sound the moment it is pressed.
constexpr Uint16 kBufferFrames = 512;

struct WavBuffer {
    Uint8* bytes = nullptr;
    ~WavBuffer() { SDL_FreeWAV(bytes); }
};

#if KQ_QUIET_ALSA
// ALSA prints a dozen lines of its own to standard error when there is no card, before SDL gets to tell us.
// SDL loads the same libasound.so.2 we link, so this handler is the one its calls go through.
void ignoreAlsaError(const char*, int, const char*, int, const char*, ...) {}
#endif

// Only the sound library's own printing: errors still reach us through SDL_GetError().
void quietSoundLibrary() {
#if KQ_QUIET_ALSA
    snd_lib_error_set_handler(&ignoreAlsaError);
#endif
}

}  // namespace

void preferDummySoundDriver() {
    // Default priority: a value in the environment is left as it is.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_DEFAULT);
}

DecodedSound decodeSound(const std::filesystem::path& file) {
    SDL_AudioSpec wavFormat{};
    WavBuffer wav;
    Uint32 length = 0;
    if (SDL_LoadWAV(file.c_str(), &wavFormat, &wav.bytes, &length) == nullptr) return {nullptr, SDL_GetError()};
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, wavFormat.format, wavFormat.channels, wavFormat.freq, AUDIO_F32SYS, 2, SdlAudio::kRate) < 0) {
        return {nullptr, SDL_GetError()};
    }
    // Converted in place, in a buffer big enough for every step of the conversion.
    std::vector<Uint8> bytes(static_cast<std::size_t>(length) * static_cast<std::size_t>(std::max(cvt.len_mult, 1)));
    std::copy(wav.bytes, wav.bytes + length, bytes.begin());
    cvt.buf = bytes.data();
    cvt.len = static_cast<int>(length);
    if (cvt.needed != 0 && SDL_ConvertAudio(&cvt) != 0) return {nullptr, SDL_GetError()};
    const std::size_t converted = cvt.needed != 0 ? static_cast<std::size_t>(cvt.len_cvt) : length;
    auto samples = std::make_shared<SoundSamples>(converted / sizeof(float) / 2 * 2);  // whole stereo frames only
    std::memcpy(samples->data(), bytes.data(), samples->size() * sizeof(float));
    return {std::move(samples), {}};
}

SdlAudio::SdlAudio(std::filesystem::path dataDir, Log& log) : dataDir_(std::move(dataDir)), log_(log) {}

SdlAudio::~SdlAudio() {
    if (device_ == 0) return;
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudio::open() {
    if (tried_) return device_ != 0;
    tried_ = true;
    quietSoundLibrary();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log_.line(std::string("no sound device (") + SDL_GetError() + "); playing silent");
        return false;
    }
    SDL_AudioSpec want{};
    want.freq = kRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = kBufferFrames;
    want.callback = &SdlAudio::fill;
    want.userdata = this;
    // No changes allowed: SDL converts to whatever the device really takes.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (device_ == 0) {
        log_.line(std::string("no sound device (") + SDL_GetError() + "); playing silent");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    mixer_.setListenerVolume(volume_);
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void SdlAudio::fill(void* self, Uint8* stream, int len) {
    auto* me = static_cast<SdlAudio*>(self);
    me->mixer_.mix(reinterpret_cast<float*>(stream), static_cast<std::size_t>(len) / (2 * sizeof(float)));
}

std::size_t SdlAudio::playing() const {
    if (device_ == 0) return 0;
    SDL_LockAudioDevice(device_);
    const std::size_t n = mixer_.playing();
    SDL_UnlockAudioDevice(device_);
    return n;
}

void SdlAudio::setListenerVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    if (device_ == 0) return;
    SDL_LockAudioDevice(device_);
    mixer_.setListenerVolume(volume_);
    SDL_UnlockAudioDevice(device_);
}

std::shared_ptr<const SoundSamples> SdlAudio::sound(const SoundClip& clip) {
    if (auto it = sounds_.find(&clip); it != sounds_.end()) return it->second;
    if (failed_.count(&clip) != 0) return nullptr;
    DecodedSound d = decodeSound(dataDir_ / clip.path);
    if (!d.samples) {
        log_.error("cannot decode sound " + clip.path + ": " + d.error);
        failed_.insert(&clip);
        return nullptr;
    }
    return sounds_.emplace(&clip, std::move(d.samples)).first->second;
}

void SdlAudio::play(const SoundClip& clip, float volumeScale) {
    if (!open()) return;
    auto samples = sound(clip);
    if (!samples) return;
    SDL_LockAudioDevice(device_);
    mixer_.start(std::move(samples), volumeScale);
    SDL_UnlockAudioDevice(device_);
}

}  // namespace kq::sdl
