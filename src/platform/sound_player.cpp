/*
 * Plays a clip at volume times volumeScale; a null clip plays nothing.
 */
#include "platform/sound_player.h"

#include "platform/services.h"

namespace kq {

void SoundPlayer::playOnce(const SoundClip* clip, float volumeScale) {
    if (clip == nullptr) return;
    services().audio.play(*clip, volume * volumeScale);
}

}  // namespace kq
