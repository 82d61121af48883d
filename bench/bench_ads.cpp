// The game with the ads up, for the benchmark: the banner shown and a full-screen rewarded video over the screen
// the clicks lead to, through the same launch() and offline ad network the player gets. Reports "presented" once
// the first frame is up, then the CPU time per frame from the frame the video came up to the last.
//
//   kq_bench_ads [--click PATH]... [game options: --headless --frames N ...]
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench_clicks.h"
#include "cpu_clock.h"

#include "app/command_line.h"
#include "app/launch.h"
#include "platform/ads/ad_unit_sdk.h"
#include "platform/ads/placement_ad_sdk.h"
#include "platform/scene.h"

int main(int argc, char** argv) {
    std::vector<std::string> args;
    std::vector<std::string> clicks;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--click" && i + 1 < argc) {
            clicks.push_back(argv[++i]);
        } else {
            args.push_back(a);
        }
    }
    const auto parsed = kavren::app::parseCommandLine(args);
    if (!parsed.error.empty() || !parsed.options.frames || *parsed.options.frames < 120) {
        std::fprintf(stderr, "usage: kq_bench_ads [--click PATH]... --headless --frames N (N >= 120) [--data DIR] [--prefs FILE]\n");
        return 64;
    }
    const long frames = *parsed.options.frames;
    int status = 0;
    kq::Lifetime owner;
    std::unique_ptr<kq::RewardedAd> video;
    bool up = false;
    long upAt = 0;
    double start = 0.0;
    kavren::app::LaunchHooks hooks;
    hooks.presented = [&](kq::Scene& scene, long frame) {
        const kq::Services& services = scene.services();
        if (frame == 1) {
            std::printf("presented\n");
            std::fflush(stdout);
            if (!clickAll(scene, clicks, "kq_bench_ads")) status = 2;
            if (services.adUnits == nullptr || services.placementAds == nullptr) {
                std::fprintf(stderr, "kq_bench_ads: the game has no ads wired\n");
                status = 2;
                return;
            }
            services.placementAds->setBannerPosition(kq::BannerPosition::BottomCenter);
            services.placementAds->loadBanner("", owner, {});
            services.placementAds->showBanner("Banner_Android", owner, {});
            video = services.adUnits->createRewardedAd("bench");
            video->load(kq::AdRequest{});
        } else if (!up && video && video->isLoaded()) {
            video->show();
            up = true;
            upAt = frame;
            start = cpuSeconds();
        } else if (frame == frames) {
            if (!up || frames - upAt < 60) {
                std::fprintf(stderr, "kq_bench_ads: the video was not up for long enough to measure\n");
                status = 2;
            } else {
                std::printf("frame_cpu_us %.3f\n", (cpuSeconds() - start) / static_cast<double>(frames - upAt) * 1e6);
                std::fflush(stdout);
            }
        }
        // The ad goes before the network that made it, which goes when launch() returns.
        if (frame == frames) video.reset();
    };
    const int rc = kavren::app::launch(parsed.options, argv[0], hooks);
    return rc != 0 ? rc : status;
}
