/*
 * Plays clips through SDL_mixer, with the device, the decoded chunks and the set of failures all
 * held by one object. A play request opens the device if needed, looks up or decodes the chunk,
 * claims an idle channel and starts it; a step that fails drops that sound without an error to the
 * caller. The listener volume goes to the mixer's master, the per-sound scale to the channel.
 */
#include "platform/sdl/mixer_audio.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace kq::sdl {

namespace {
constexpr int kFirstChannels = 16;
constexpr int kMostChannels = 256;

// Out-of-range input is clamped before scaling, so 0.5 gives 64 of 128 and 1.7 gives 128.
int mixerVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }
}  // namespace

MixerAudio::MixerAudio(std::filesystem::path dataDir, Log& log) : dataDir_(std::move(dataDir)), log_(log) {}

MixerAudio::~MixerAudio() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    // Members outlive this body, so the chunks are freed here by hand, after playback halts and
    // before the mixer closes.
    chunks_.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool MixerAudio::open() {
    // A failed attempt counts too: later calls return false without retrying or logging again.
    if (tried_) return open_;
    tried_ = true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log_.line(std::string("no sound device (") + SDL_GetError() + "); playing silent");
        return false;
    }
    Mix_Init(MIX_INIT_OGG);
    // A short buffer: a right answer should sound the moment it is pressed.
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 512) != 0) {
        log_.line(std::string("no sound device (") + Mix_GetError() + "); playing silent");
        // Undone here because the destructor does nothing unless open_ is set.
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    open_ = true;
    Mix_AllocateChannels(kFirstChannels);
    // Applies a volume chosen before the device existed.
    Mix_MasterVolume(mixerVolume(volume_));
    return true;
}

int MixerAudio::channels() const { return open_ ? Mix_AllocateChannels(-1) : 0; }

int MixerAudio::playing() const { return open_ ? Mix_Playing(-1) : 0; }

void MixerAudio::setListenerVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    if (open_) Mix_MasterVolume(mixerVolume(volume_));
}

Mix_Chunk* MixerAudio::chunk(const SoundClip& clip) {
    // Keyed by the clip's address, so a clip must stay put while this object lives.
    if (auto it = chunks_.find(&clip); it != chunks_.end()) return it->second.get();
    if (failed_.count(&clip) != 0) return nullptr;
    ChunkPtr c(Mix_LoadWAV((dataDir_ / clip.path).c_str()));
    if (!c) {
        log_.line("cannot decode sound " + clip.path + ": " + Mix_GetError());
        failed_.insert(&clip);
        return nullptr;
    }
    return chunks_.emplace(&clip, std::move(c)).first->second.get();
}

int MixerAudio::freeChannel() {
    int ch = Mix_GroupAvailable(-1);
    if (ch >= 0) return ch;
    // Everything is sounding: make room rather than cut a sound short.
    const int have = Mix_AllocateChannels(-1);
    if (have >= kMostChannels) return -1;
    // Doubles 16, 32, 64, 128, 256; with 256 sounding, the new sound is dropped.
    Mix_AllocateChannels(std::min(have * 2, kMostChannels));
    return Mix_GroupAvailable(-1);
}

void MixerAudio::play(const SoundClip& clip, float volumeScale) {
    if (!open()) return;
    Mix_Chunk* c = chunk(clip);
    if (c == nullptr) return;
    const int ch = freeChannel();
    if (ch < 0) return;
    // The channel's volume is set before it starts, so no buffer is ever mixed at the old one.
    Mix_Volume(ch, mixerVolume(volumeScale));
    Mix_PlayChannel(ch, c, 0);
}

}  // namespace kq::sdl
