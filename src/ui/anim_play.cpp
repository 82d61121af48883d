#include "ui/anim_play.h"

#include "platform/clip_player.h"

namespace kavren {

namespace {

void playOwnClip(kq::Object& object, const kq::Clip* clip) {
    if (clip == nullptr) return;
    if (auto* player = object.get<kq::ClipPlayer>()) player->play(clip->name);
}

}  // namespace

void AnimPlay::AnimPlayyy() { playOwnClip(object(), clip); }

void AnimPlay1::AnimPlayyy() { playOwnClip(object(), clip); }

}  // namespace kavren
