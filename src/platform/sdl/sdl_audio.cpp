#include "platform/sdl/sdl_audio.h"

#if KQ_QUIET_ALSA
#include <alsa/asoundlib.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/wav_header.h"

namespace kq::sdl {

namespace {

// A short buffer: a right answer should sound the moment it is pressed.
constexpr Uint16 kBufferFrames = 512;

struct WavBuffer {
    Uint8* bytes = nullptr;
    ~WavBuffer() { SDL_FreeWAV(bytes); }
};

struct FreeAudioStream {
    void operator()(SDL_AudioStream* s) const { SDL_FreeAudioStream(s); }
};
using AudioStreamPtr = std::unique_ptr<SDL_AudioStream, FreeAudioStream>;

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

DecodedSound decodeSound(const std::filesystem::path& file) { return decodeSound(file, readWavHeader(file)); }

DecodedSound decodeSound(const std::filesystem::path& dataDir, const SoundClip& clip) {
    const std::filesystem::path file = dataDir / clip.path;
    return clip.header.channels > 0 ? decodeSound(file, clip.header) : decodeSound(file);
}

DecodedSound decodeSound(const std::filesystem::path& file, const WavHeader& head) {
    // The header first: what decoding costs is known before anything is read, and a sound past the limits is
    // refused for what it is rather than for the memory it would take.
    if (!head) return {nullptr, "expected " + head.expected + ", found " + head.found};
    SDL_AudioSpec wavFormat{};
    WavBuffer wav;
    Uint32 length = 0;
    if (SDL_LoadWAV(file.c_str(), &wavFormat, &wav.bytes, &length) == nullptr) return {nullptr, SDL_GetError()};
    // The file is read once more by SDL: it must still be the sound its header said (at most four bytes a sample).
    const std::uint64_t promised = head.frames * static_cast<std::uint64_t>(head.channels) * 4u;
    if (wavFormat.freq != head.rate || wavFormat.channels != head.channels || length > promised) {
        return {nullptr, "the sound is not what its header says"};
    }
    // Converted a slice at a time: the stream holds a slice, the samples what the header promised and no more.
    AudioStreamPtr stream(SDL_NewAudioStream(wavFormat.format, wavFormat.channels, wavFormat.freq, AUDIO_F32SYS, 2,
                                             SdlAudio::kRate));
    if (!stream) return {nullptr, SDL_GetError()};
    const auto frameBytes = static_cast<Uint32>(SDL_AUDIO_BITSIZE(wavFormat.format) / 8 * wavFormat.channels);
    const Uint32 whole = length / frameBytes * frameBytes;
    const auto frames = static_cast<double>(whole / frameBytes);
    const auto wanted = static_cast<std::size_t>(std::lround(frames * SdlAudio::kRate / wavFormat.freq)) * 2;
    // The resampler keeps the last few hundred samples back until more come, and a flush does not give them up:
    // a little silence after the sound pushes them through, and is cut off again.
    constexpr Uint32 kTailFrames = 4096;
    const std::size_t most = wanted + (std::size_t{kTailFrames} * SdlAudio::kRate / static_cast<std::size_t>(wavFormat.freq) + 64) * 2;
    auto samples = std::make_shared<SoundSamples>();
    samples->reserve(most);
    auto drain = [&]() -> bool {
        for (int ready = SDL_AudioStreamAvailable(stream.get()); ready > 0; ready = SDL_AudioStreamAvailable(stream.get())) {
            const std::size_t have = samples->size();
            const std::size_t more = static_cast<std::size_t>(ready) / sizeof(float);
            if (have + more > most) return false;
            samples->resize(have + more);
            const int got = SDL_AudioStreamGet(stream.get(), samples->data() + have, ready);
            if (got < 0) return false;
            samples->resize(have + static_cast<std::size_t>(got) / sizeof(float));
        }
        return true;
    };
    constexpr Uint32 kSlice = 64u << 10;
    for (Uint32 at = 0; at < whole; at += kSlice) {
        const Uint32 n = std::min(kSlice, whole - at);
        if (SDL_AudioStreamPut(stream.get(), wav.bytes + at, static_cast<int>(n)) != 0) return {nullptr, SDL_GetError()};
        if (!drain()) return {nullptr, "the sound is longer than its header says"};
    }
    const std::vector<Uint8> quiet(static_cast<std::size_t>(kTailFrames) * frameBytes, wavFormat.format == AUDIO_U8 ? 0x80 : 0);
    if (SDL_AudioStreamPut(stream.get(), quiet.data(), static_cast<int>(quiet.size())) != 0 ||
        SDL_AudioStreamFlush(stream.get()) != 0 || !drain()) {
        return {nullptr, "the sound does not convert"};
    }
    if (samples->size() > wanted) samples->resize(wanted);
    samples->resize(samples->size() / 2 * 2);  // whole stereo frames only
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
    ++plays_;
    if (auto it = sounds_.find(&clip); it != sounds_.end()) {
        it->second.lastPlayed = plays_;
        return it->second.samples;
    }
    if (failed_.count(&clip) != 0) return nullptr;
    DecodedSound d = decodeSound(dataDir_, clip);
    if (!d.samples) {
        log_.error("cannot decode sound " + clip.path + ": " + d.error);
        failed_.insert(&clip);
        return nullptr;
    }
    auto bytes = [](const Kept& k) { return k.samples->size() * sizeof(float); };
    std::size_t kept = d.samples->size() * sizeof(float);
    for (const auto& entry : sounds_) kept += bytes(entry.second);
    while (kept > kKeptBytes && !sounds_.empty()) {
        auto oldest = std::min_element(sounds_.begin(), sounds_.end(),
                                       [](const auto& a, const auto& b) { return a.second.lastPlayed < b.second.lastPlayed; });
        kept -= bytes(oldest->second);
        sounds_.erase(oldest);
    }
    return sounds_.emplace(&clip, Kept{std::move(d.samples), plays_}).first->second.samples;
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
