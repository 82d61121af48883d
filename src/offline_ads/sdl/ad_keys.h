#pragma once

#include <SDL2/SDL_events.h>

namespace kq {
class OfflineAdNetwork;
}

namespace kq::sdl {

// While a full-screen ad is up, keys reach only the ad: Back (Escape, the phone's Back key) closes it once its
// close button is there, and every other key press goes nowhere. Releases still go through, so a key held when
// the ad came up is not left held. True when the ad took the event.
bool adTakesKey(OfflineAdNetwork& ads, const SDL_Event& event);

}  // namespace kq::sdl
