/*
 * Plays a clip by name through screen::playClip; clip must be set before the call.
 */
#include "ui/anim_play.h"

#include "ui/screen_steps.h"

namespace kavren {

void AnimPlay::AnimPlayyy() { screen::playClip(object(), clip->name); }

void AnimPlay1::AnimPlayyy() { screen::playClip(object(), clip->name); }

}  // namespace kavren
