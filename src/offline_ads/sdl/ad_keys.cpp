/*
 * Filters key presses while a full-screen ad is up, turning the back keys into a press of its
 * close.
 */
#include "offline_ads/sdl/ad_keys.h"

#include "offline_ads/offline_ad_network.h"

namespace kq::sdl {

bool adTakesKey(OfflineAdNetwork& ads, const SDL_Event& event) {
    if (!ads.screen() || event.type != SDL_KEYDOWN) return false;
    const SDL_Keycode key = event.key.keysym.sym;
    if (key == SDLK_ESCAPE || key == SDLK_AC_BACK) ads.pressClose();
    return true;
}

}  // namespace kq::sdl
