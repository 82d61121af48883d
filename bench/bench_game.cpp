// The game's own start and frame loop (the same launch() the player gets), headless, reporting for the benchmark:
// "presented" once the first frame is up, then the CPU time per frame while a clip plays.
//
//   kq_bench_game --clip PATH:CLIP [--click PATH]... [--settle N] [--full-redraw] [game options: --headless --frames N ...]
//
// After the first frame the buttons named by --click are clicked in order (as a player's taps would), then the
// clip starts and is started again whenever it ends, so it plays through every frame after. The first N of those
// (90 by default, a second and a half) are the way to the screen: its dissolve and its new pictures. They are
// reported on their own, "change_cpu_us"; the frames after them, on the screen at rest but for the clip, are
// "frame_cpu_us".
#include <cstdio>
#include <string>
#include <vector>

#include "bench_clicks.h"
#include "cpu_clock.h"

#include "app/command_line.h"
#include "app/launch.h"
#include "platform/clip_player.h"
#include "platform/scene.h"

int main(int argc, char** argv) {
    std::vector<std::string> args;
    std::vector<std::string> clicks;
    std::string clip;
    bool fullRedraw = false;
    long settle = 90;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--settle" && i + 1 < argc) {
            settle = std::stol(argv[++i]);
        } else if (a == "--clip" && i + 1 < argc) {
            clip = argv[++i];
        } else if (a == "--click" && i + 1 < argc) {
            clicks.push_back(argv[++i]);
        } else if (a == "--full-redraw") {
            fullRedraw = true;
        } else {
            args.push_back(a);
        }
    }
    const auto parsed = kavren::app::parseCommandLine(args);
    const auto colon = clip.rfind(':');
    if (!parsed.error.empty() || !parsed.options.frames || settle < 0 || *parsed.options.frames < settle + 2 ||
        colon == std::string::npos) {
        std::fprintf(stderr, "usage: kq_bench_game --clip PATH:CLIP [--click PATH]... [--settle N] --headless --frames F "
                             "(F >= N + 2) [--data DIR] [--prefs FILE]\n");
        return 64;
    }
    const std::string clipName = clip.substr(colon + 1);
    const long frames = *parsed.options.frames;
    double start = 0.0;
    double settled = 0.0;
    int status = 0;
    kq::ClipPlayer* player = nullptr;
    kavren::app::LaunchHooks hooks;
    hooks.redrawEveryFrame = fullRedraw;
    hooks.presented = [&](kq::Scene& scene, long frame) {
        if (frame == 1) {
            std::printf("presented\n");
            std::fflush(stdout);
            if (!clickAll(scene, clicks, "kq_bench_game")) status = 2;
            kq::Object* o = scene.find(clip.substr(0, colon));
            player = o != nullptr ? o->get<kq::ClipPlayer>() : nullptr;
            if (player == nullptr || !player->has(clipName)) {
                std::fprintf(stderr, "kq_bench_game: no clip %s\n", clip.c_str());
                status = 2;
                player = nullptr;
            }
            start = cpuSeconds();
        }
        if (frame == 1 + settle) settled = cpuSeconds();
        if (frame == frames) {
            if (settle > 0) std::printf("change_cpu_us %.3f\n", (settled - start) / static_cast<double>(settle) * 1e6);
            std::printf("frame_cpu_us %.3f\n", (cpuSeconds() - settled) / static_cast<double>(frames - 1 - settle) * 1e6);
            std::fflush(stdout);
        }
        if (player != nullptr && !player->playing()) player->play(clipName);
    };
    const int rc = kavren::app::launch(parsed.options, argv[0], hooks);
    return rc != 0 ? rc : status;
}
