#pragma once

#include <string>
#include <utility>
#include <vector>

#include "app/drive_record.h"
#include "offline_ads/quiet_audio.h"
#include "platform/assets.h"
#include "platform/services.h"

namespace kavren::app {

// Audio for --drive: plays through the game's own audio, which a full-screen ad quiets, and remembers every sound,
// so the driver can report them: the ones that played, and apart from them the ones an ad kept from playing.
class DriveAudio final : public kq::Audio {
public:
    struct Played {
        std::string path;
        float volumeScale;
    };

    explicit DriveAudio(kq::QuietAudio& inner) : inner_(inner) {}

    void play(const kq::SoundClip& clip, float volumeScale) override {
        // QuietAudio drops every one-shot sound while quiet.
        (inner_.quiet() ? silenced_ : played_).add({clip.path, volumeScale});
        inner_.play(clip, volumeScale);
    }
    void setListenerVolume(float volume) override { inner_.setListenerVolume(volume); }
    float listenerVolume() const override { return inner_.listenerVolume(); }

    // What was played since the last take (up to a bound).
    DriveRecord<Played>::Taken take() { return played_.take(); }
    // What was started while an ad kept the game quiet, and so never played, since the last take.
    DriveRecord<Played>::Taken takeSilenced() { return silenced_.take(); }

private:
    kq::QuietAudio& inner_;
    DriveRecord<Played> played_;
    DriveRecord<Played> silenced_;
};

}  // namespace kavren::app
