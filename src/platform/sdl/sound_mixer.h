#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace kq::sdl {

// Decoded sound: interleaved stereo float samples at the mixer's rate.
using SoundSamples = std::vector<float>;

// Mixes one-shot sounds into stereo float buffers: every sound started plays to its end beside the others, each at
// its own volume scale, all under one listener volume. Knows nothing of devices, so it is the same on every
// platform; the caller makes sure mix() and the other calls never run at once (the device lock does).
class SoundMixer {
public:
    static constexpr std::size_t kMostVoices = 256;

    // Starts a sound; false (and nothing changes) when kMostVoices are already sounding or it has no samples.
    bool start(std::shared_ptr<const SoundSamples> samples, float volumeScale);
    void setListenerVolume(float volume);
    float listenerVolume() const { return listener_; }
    std::size_t playing() const { return voices_.size(); }
    void stopAll() { voices_.clear(); }

    // Fills `frames` stereo frames (2 × frames floats): the sum of every sounding voice, kept within -1..1.
    // Voices that reach their end are let go.
    void mix(float* out, std::size_t frames);

private:
    struct Voice {
        std::shared_ptr<const SoundSamples> samples;
        std::size_t at = 0;  // next sample index
        float gain = 1.0f;
    };
    std::vector<Voice> voices_;
    float listener_ = 1.0f;
};

}  // namespace kq::sdl
