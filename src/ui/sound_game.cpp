#include "ui/sound_game.h"

#include "content/keys.h"
#include "platform/object.h"
#include "platform/services.h"

namespace kavren {

// Anything but 0 or 1 leaves the volume and both images as they are; start-up writes nothing.
void soundGame::onStart() {
    auto& store = services().store;
    if (store.get(keys::Soundd) == 0) {
        services().audio.setListenerVolume(1.0f);
        soundOn->object().show();
        soundOff->object().hide();
    }
    if (store.get(keys::Soundd) == 1) {
        services().audio.setListenerVolume(0.0f);
        soundOff->object().show();
        soundOn->object().hide();
    }
}

void soundGame::SoundOn() {
    val = 0;
    services().audio.setListenerVolume(1.0f);
    services().store.set(keys::Soundd, val);
}

void soundGame::SoundOff() {
    val = 1;
    services().audio.setListenerVolume(0.0f);
    services().store.set(keys::Soundd, val);
}

}  // namespace kavren
