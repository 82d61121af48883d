#pragma once

#include <string>
#include <utility>
#include <vector>

#include "app/drive_record.h"
#include "platform/assets.h"
#include "platform/services.h"

namespace kavren::app {

// Audio for --drive: plays through the real audio and remembers every sound, so the driver can report them.
class DriveAudio final : public kq::Audio {
public:
    struct Played {
        std::string path;
        float volumeScale;
    };

    explicit DriveAudio(kq::Audio& inner) : inner_(inner) {}

    void play(const kq::SoundClip& clip, float volumeScale) override {
        played_.add({clip.path, volumeScale});
        inner_.play(clip, volumeScale);
    }
    void setListenerVolume(float volume) override { inner_.setListenerVolume(volume); }
    float listenerVolume() const override { return inner_.listenerVolume(); }

    // What was played since the last take (up to a bound).
    DriveRecord<Played>::Taken take() { return played_.take(); }

private:
    kq::Audio& inner_;
    DriveRecord<Played> played_;
};

}  // namespace kavren::app
