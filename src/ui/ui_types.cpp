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
    r.component<soundGame>("soundGame")
        .field("val", &soundGame::val, {.optional = true})
        .field("soundOn", &soundGame::soundOn)
        .field("soundOff", &soundGame::soundOff)
        .op("SoundOn", &soundGame::SoundOn)
        .op("SoundOff", &soundGame::SoundOff);

    r.component<RateGame>("RateGame").op("Ratee", &RateGame::Ratee);

    r.component<BackKey>("BackKey").field("buttons", &BackKey::buttons);

    r.component<fireAnim>("fireAnim")
        .field("sprites", &fireAnim::sprites)
        .field("animationSpeed", &fireAnim::animationSpeed)
        .field("imageee", &fireAnim::imageee);

    r.component<SpawnPontss>("SpawnPontss")
        .needs<kq::SoundPlayer>()
        .field("points", &SpawnPontss::points, {.nullEntries = true})
        .field("sounddd", &SpawnPontss::sounddd);

    r.component<AnimPlay>("AnimPlay")
        .needs<kq::ClipPlayer>()
        .field("clip", &AnimPlay::clip)
        .op("AnimPlayyy", &AnimPlay::AnimPlayyy);
    r.component<AnimPlay1>("AnimPlay1")
        .needs<kq::ClipPlayer>()
        .field("clip", &AnimPlay1::clip)
        .op("AnimPlayyy", &AnimPlay1::AnimPlayyy);

    r.component<ScaleIconss>("ScaleIconss")
        .op("scaleee", &ScaleIconss::scaleee)
        .op("scaleeeOff", &ScaleIconss::scaleeeOff);

    r.component<ass>("ass");
}

}  // namespace kavren
