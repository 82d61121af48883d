#pragma once

#include <SDL2/SDL.h>

#include <cstdio>

#include "cpu_clock.h"

// The yardsticks' frame loop, reporting as bench_game does: "presented" after the first frame, then the CPU time
// per frame over the next `frames`. `draw` paints one frame; the loop presents it.
template <typename Draw>
void runBareFrames(SDL_Renderer* renderer, long frames, Draw draw) {
    double start = 0.0;
    for (long i = 0; i <= frames; ++i) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
        }
        draw();
        SDL_RenderPresent(renderer);
        if (i == 0) {
            std::printf("presented\n");
            std::fflush(stdout);
            start = cpuSeconds();
        }
    }
    std::printf("frame_cpu_us %.3f\n", frames > 0 ? (cpuSeconds() - start) / static_cast<double>(frames) * 1e6 : 0.0);
    std::fflush(stdout);
}
