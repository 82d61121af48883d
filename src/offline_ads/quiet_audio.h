#pragma once

#include "platform/services.h"

namespace kq {

// The game's sound, which a full-screen ad can quiet. The game keeps setting and reading its own listener volume
// (the sound switch); while quiet the device gets 0 and one-shot sounds are dropped, and when the ad goes the
// device is back at whatever the game last asked for.
class QuietAudio final : public Audio {
public:
    explicit QuietAudio(Audio& inner) : inner_(inner), volume_(inner.listenerVolume()) {}

    void play(const SoundClip& clip, float volumeScale) override {
        if (!quiet_) inner_.play(clip, volumeScale);
    }
    void setListenerVolume(float volume) override {
        volume_ = volume;
        if (!quiet_) inner_.setListenerVolume(volume);
    }
    float listenerVolume() const override { return volume_; }

    void setQuiet(bool quiet) {
        if (quiet == quiet_) return;
        quiet_ = quiet;
        inner_.setListenerVolume(quiet ? 0.0f : volume_);
    }
    bool quiet() const { return quiet_; }

private:
    Audio& inner_;
    float volume_;
    bool quiet_ = false;
};

}  // namespace kq
