/*
 * Binds the small interface components to the type names under which content uses them, together
 * with the fields it fills and the operations it calls. Everything happens in one function that
 * adds to the registry it is given and keeps no state.
 */
#include "ui/ui_types.h"

#include "platform/clip_player.h"
#include "platform/sound_player.h"
#include "ui/anim_play.h"
#include "ui/ass.h"
#include "ui/back_key.h"
#include "ui/fire_anim.h"
#include "ui/rate_game.h"
#include "ui/scale_iconss.h"
#include "ui/sound_game.h"
#include "ui/spawn_pontss.h"

namespace kavren {

void registerUiTypes(kq::Registry& r) {
    // The setting in force comes from the store: onStart never reads val, and SoundOn and SoundOff
    // overwrite it, so content may leave it out.
    r.component<soundGame>("soundGame")
        .field(KQ_MEMBER(soundGame, val), {.optional = true, .range = kq::ranges::kFlag})
        .field(KQ_MEMBER(soundGame, soundOn))
        .field(KQ_MEMBER(soundGame, soundOff))
        .op(KQ_MEMBER(soundGame, SoundOn))
        .op(KQ_MEMBER(soundGame, SoundOff));

    r.component<RateGame>("RateGame").op(KQ_MEMBER(RateGame, Ratee));

    r.component<BackKey>("BackKey").field(KQ_MEMBER(BackKey, buttons));

    r.component<fireAnim>("fireAnim")
        .field(KQ_MEMBER(fireAnim, sprites))
        // A frame that stays no time would come round again in the same frame, for ever.
        .field(KQ_MEMBER(fireAnim, animationSpeed), {.range = {0.01, 60}})
        .field(KQ_MEMBER(fireAnim, imageee));

    // SoundSpawn plays through the object's own sound player, hence the need for one. Null entries
    // are allowed because drawPoint may return null and spawnss tests each draw before using it.
    r.component<SpawnPontss>("SpawnPontss")
        .needs<kq::SoundPlayer>()
        .field(KQ_MEMBER(SpawnPontss, points), {.nullEntries = true})
        .field(KQ_MEMBER(SpawnPontss, sounddd));

    r.component<AnimPlay>("AnimPlay")
        .needs<kq::ClipPlayer>()
        .field(KQ_MEMBER(AnimPlay, clip))
        .op(KQ_MEMBER(AnimPlay, AnimPlayyy));
    r.component<AnimPlay1>("AnimPlay1")
        .needs<kq::ClipPlayer>()
        .field(KQ_MEMBER(AnimPlay1, clip))
        .op(KQ_MEMBER(AnimPlay1, AnimPlayyy));

    r.component<ScaleIconss>("ScaleIconss")
        .op(KQ_MEMBER(ScaleIconss, scaleee))
        .op(KQ_MEMBER(ScaleIconss, scaleeeOff));

    r.component<ass>("ass");
}

}  // namespace kavren
