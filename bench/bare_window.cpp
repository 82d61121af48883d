// The yardstick: a bare SDL2 program that opens the game's window with the software renderer, clears and
// presents, and nothing else. It reports as bench_game does: "presented" after the first frame, then the CPU time
// per frame over the next N frames.
#include <SDL2/SDL.h>

#include <cstdlib>

#include "bare_frames.h"

int main(int argc, char** argv) {
    const long frames = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 600;
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) return 1;
    SDL_Window* window = SDL_CreateWindow("Kavren Quiz", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN);
    SDL_Renderer* renderer = window != nullptr ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
    if (renderer == nullptr) return 1;
    runBareFrames(renderer, frames, [&] {
        SDL_SetRenderDrawColor(renderer, 20, 26, 51, 255);
        SDL_RenderClear(renderer);
    });
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
