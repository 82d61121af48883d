// The yardstick: a bare SDL2 program that opens the game's window with the software renderer, clears and
// presents, and nothing else. It reports as bench_game does: "presented" after the first frame, then the CPU time
// per frame over the next N frames.
#include <SDL2/SDL.h>

#include <cstdio>
#include <cstdlib>

#include "cpu_clock.h"

int main(int argc, char** argv) {
    const long frames = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 600;
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) return 1;
    SDL_Window* window = SDL_CreateWindow("Kavren Quiz", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN);
    SDL_Renderer* renderer = window != nullptr ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
    if (renderer == nullptr) return 1;
    double start = 0.0;
    for (long i = 0; i <= frames; ++i) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
        }
        SDL_SetRenderDrawColor(renderer, 20, 26, 51, 255);
        SDL_RenderClear(renderer);
        SDL_RenderPresent(renderer);
        if (i == 0) {
            std::printf("presented\n");
            std::fflush(stdout);
            start = cpuSeconds();
        }
    }
    std::printf("frame_cpu_us %.3f\n", frames > 0 ? (cpuSeconds() - start) / static_cast<double>(frames) * 1e6 : 0.0);
    std::fflush(stdout);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
