/*
 * Checks which SDL events an ad on screen takes from the game, and that Back closes the ad only
 * after its close button has appeared.
 */
#include <gtest/gtest.h>

#include "ad_network_fixture.h"
#include "offline_ads/sdl/ad_keys.h"

namespace {

// SDL_Event is a union, so it is zeroed first; the mouse case carries a key of 0 that has no
// meaning for a pointer event.
SDL_Event keyEvent(Uint32 type, SDL_Keycode key) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    return e;
}

TEST(AdKeys, KeysReachOnlyTheAdOnScreenAndBackClosesItOnceItCan) {
    kqtest::AdNetworkRig rig;
    EXPECT_FALSE(kq::sdl::adTakesKey(rig.network, keyEvent(SDL_KEYDOWN, SDLK_ESCAPE))) << "no ad: the game's key";

    auto ad = rig.network.adUnits().createInterstitial("inter");
    ad->load(kq::AdRequest{});
    rig.advance(1.1);
    ad->show();
    const struct {
        Uint32 type;
        SDL_Keycode key;
        bool taken;
    } cases[] = {
        {SDL_KEYDOWN, SDLK_1, true},        // an answer key
        {SDL_KEYDOWN, SDLK_ESCAPE, true},   // Back, before the close button is there
        {SDL_KEYUP, SDLK_1, false},         // releases go through
        {SDL_MOUSEBUTTONDOWN, 0, false},    // pointers are routed to the layer, not here
    };
    for (const auto& c : cases) {
        EXPECT_EQ(kq::sdl::adTakesKey(rig.network, keyEvent(c.type, c.key)), c.taken) << c.type << " " << c.key;
    }
    EXPECT_TRUE(rig.network.screen().has_value()) << "Back does not close it before its close button";

    // An interstitial's close button takes about two seconds to appear, so 2.1 s is just past it.
    rig.advance(2.1);
    EXPECT_TRUE(kq::sdl::adTakesKey(rig.network, keyEvent(SDL_KEYDOWN, SDLK_AC_BACK)));
    EXPECT_FALSE(rig.network.screen().has_value());
}

}  // namespace
