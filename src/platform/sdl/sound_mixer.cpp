/*
 * Sums the voices start() queued, each resuming at its own sample index, so one sound can span
 * many mix() calls.
 */
#include "platform/sdl/sound_mixer.h"

#include <algorithm>

namespace kq::sdl {

bool SoundMixer::start(std::shared_ptr<const SoundSamples> samples, float volumeScale) {
    if (!samples || samples->empty() || voices_.size() >= kMostVoices) return false;
    voices_.push_back(Voice{std::move(samples), 0, std::clamp(volumeScale, 0.0f, 1.0f)});
    return true;
}

void SoundMixer::setListenerVolume(float volume) { listener_ = std::clamp(volume, 0.0f, 1.0f); }

void SoundMixer::mix(float* out, std::size_t frames) {
    const std::size_t wanted = frames * 2;
    std::fill(out, out + wanted, 0.0f);
    for (Voice& v : voices_) {
        const SoundSamples& s = *v.samples;
        // Counted in floats: with 1000 samples, v.at 960 and 256 frames, n is min(512, 40) = 40.
        const std::size_t n = std::min(wanted, s.size() - v.at);
        const float gain = v.gain * listener_;
        for (std::size_t i = 0; i < n; ++i) out[i] += s[v.at + i] * gain;
        v.at += n;
    }
    std::erase_if(voices_, [](const Voice& v) { return v.at >= v.samples->size(); });
    // Clamping waits for the full sum: 0.8 + 0.7 - 0.6 gives 0.9, where clamping per voice would
    // give 0.4.
    for (std::size_t i = 0; i < wanted; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace kq::sdl
