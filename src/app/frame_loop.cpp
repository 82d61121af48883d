#include "app/frame_loop.h"

#include <SDL2/SDL.h>

#include <algorithm>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace kavren::app {

namespace {

constexpr double kLongestRest = 1.0;
constexpr double kLongestOverrun = 0.1;

}  // namespace

double restUntil(double due, double now, double frameLeft) {
    // Nothing due at all is an infinite time away, and rests the longest.
    const double least = std::max(frameLeft, 0.0);
    return std::clamp(due - now, least, std::max(kLongestRest, least));
}

double clockStep(double real, double rested) {
    if (!(real > 0.0)) return 0.0;
    return std::min(real, std::max(rested, 0.0) + kLongestOverrun);
}

#ifdef __EMSCRIPTEN__

namespace {

// The browser calls this at every display refresh. A frame with nothing to do returns at once: the page's idle
// cost is one look at the event queue and the clock.
EM_JS(void, tellPageStarted, (), { if (Module.onGameStarted) Module.onGameStarted(); });
EM_JS(void, tellPageEnded, (int status), { if (Module.onGameEnded) Module.onGameEnded(status); });
// The game's own time, for whoever waits on it (the phone test, the benchmark): a slow frame moves it less than
// the page's clock.
EM_JS(void, tellPageClock, (double seconds), { Module.kqClock = seconds; });
EM_JS(void, tellPageLoop, (void* loop), { Module.kqLoop = loop; });

// A longer rest stops the page's animation callbacks altogether, for the page's own idle cost: a timer ends it,
// or anything the player does (a touch, a key, a turn of the phone, the page coming back into view), or the Back
// button. The frame after it finds the events SDL queued meanwhile.
EM_JS(void, restPage, (double ms), {
  Module.pauseMainLoop();
  const kinds = ['pointerdown', 'pointerup', 'pointermove', 'touchstart', 'touchmove', 'touchend', 'mousedown',
                 'mouseup', 'wheel', 'keydown', 'keyup', 'resize', 'orientationchange', 'fullscreenchange',
                 'visibilitychange', 'focus', 'popstate'];
  let timer = 0;
  const wake = () => {
    clearTimeout(timer);
    for (const kind of kinds) window.removeEventListener(kind, wake, true);
    if (Module.kqWake !== wake) return;
    Module.kqWake = null;
    Module.resumeMainLoop();
  };
  Module.kqWake = wake;
  for (const kind of kinds) window.addEventListener(kind, wake, true);
  timer = setTimeout(wake, ms);
});
EM_JS(void, wakePage, (), { if (Module.kqWake) Module.kqWake(); });

// Rests shorter than this are waited out in the animation callback, which returns at once until then.
constexpr double kPauseAtLeast = 0.05;

struct BrowserLoop {
    std::unique_ptr<Frames> frames;
    double wakeAt = 0.0;  // milliseconds, on the browser's clock
};

void browserFrame(void* arg) {
    auto* loop = static_cast<BrowserLoop*>(arg);
    if (emscripten_get_now() < loop->wakeAt && SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT) == SDL_FALSE) return;
    if (const std::optional<double> rest = loop->frames->next()) {
        tellPageClock(loop->frames->now());
        loop->wakeAt = emscripten_get_now() + *rest * 1000.0;
        if (*rest >= kPauseAtLeast) restPage(*rest * 1000.0);
        return;
    }
    emscripten_cancel_main_loop();
    tellPageLoop(nullptr);
    const std::unique_ptr<BrowserLoop> owned(loop);
    const int status = owned->frames->finish();
    // A page cannot close itself: it shows its own last card instead.
    tellPageEnded(status);
}

}  // namespace

// The browser's Back button and the page's Escape arrive here as the phone's Back key.
extern "C" EMSCRIPTEN_KEEPALIVE void kqPressBack() {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = SDLK_AC_BACK;
    e.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
    SDL_PushEvent(&e);
    e.type = SDL_KEYUP;
    e.key.state = SDL_RELEASED;
    SDL_PushEvent(&e);
    wakePage();
}

// The phone test's question, asked of the loop the page was told of: Module._kqRightAnswer(Module.kqLoop).
extern "C" EMSCRIPTEN_KEEPALIVE int kqRightAnswer(void* loop) {
    return static_cast<BrowserLoop*>(loop)->frames->rightAnswer();
}

int runFrames(std::unique_ptr<Frames> frames) {
    // Owned by the browser's loop from here on (browserFrame frees it after the last frame): this call does not
    // return, and the stack it was made on is not kept.
    auto loop = std::make_unique<BrowserLoop>(BrowserLoop{std::move(frames)});
    tellPageLoop(loop.get());
    tellPageStarted();
    emscripten_set_main_loop_arg(browserFrame, loop.release(), 0, 1);
    return 0;
}

#else

int runFrames(std::unique_ptr<Frames> frames) {
    while (const std::optional<double> rest = frames->next()) {
        if (*rest > 0.001) SDL_WaitEventTimeout(nullptr, static_cast<int>(*rest * 1000.0));
    }
    return frames->finish();
}

#endif

}  // namespace kavren::app
