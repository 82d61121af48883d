// How the cost of a question bank grows with its size: the shipped scene loaded over its own content and over a
// copy whose picture and text banks hold many more records (tools/make_big_bank.py), then the picture quiz played
// through the big banks.
//
//   kq_bench_bank --big DIR [--data DIR] [--answers N] [--runs N]
//
// Prints the median load time of both and the difference per 1,000 records, and the longest frame while N
// questions are answered right. Exit status 1 when the big banks add more than 100 ms to loading or a frame
// takes longer than a 60 fps frame.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "app/game_types.h"
#include "platform/memory_store.h"
#include "platform/registry.h"
#include "platform/scene.h"
#include "platform/scene_loader.h"
#include "platform/services.h"
#include "quiz/kavren_game.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kFrameMs = 1000.0 / 60.0;

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct Quiet final : kq::Log, kq::Audio, kq::Application {
    void line(std::string_view) override {}
    void play(const kq::SoundClip&, float) override {}
    void setListenerVolume(float v) override { volume = v; }
    float listenerVolume() const override { return volume; }
    void quit() override {}
    void openAddress(const std::string&) override {}
    float volume = 1.0f;
};

struct Mt final : kq::Random {
    std::mt19937 engine{7};
    std::int32_t range(std::int32_t min, std::int32_t max) override {
        return std::uniform_int_distribution<std::int32_t>(min, max - 1)(engine);
    }
};

// One game: its services, registry and scene.
struct Game {
    kq::MemoryStore store;
    Mt random;
    Quiet quiet;
    kq::KeyState keys;
    kq::Registry registry;
    kq::Scene scene;
    explicit Game(const std::string& data)
        : scene(kq::Services{store, random, quiet, quiet, keys, quiet}, data) {
        kavren::app::registerGameTypes(registry);
    }
};

double loadMs(const std::string& data) {
    Game g(data);
    const auto start = Clock::now();
    kq::SceneLoader(g.registry, g.scene).load("scenes/main.yaml");
    return msSince(start);
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    std::string data = KQ_BUNDLED_DATA;
    std::string big;
    int answers = 500;
    int runs = 7;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string a = argv[i];
        if (a == "--big") big = argv[i + 1];
        else if (a == "--data") data = argv[i + 1];
        else if (a == "--answers") answers = std::atoi(argv[i + 1]);
        else if (a == "--runs") runs = std::atoi(argv[i + 1]);
    }
    if (big.empty() || answers < 1 || runs < 1) {
        std::fprintf(stderr, "usage: kq_bench_bank --big DIR [--data DIR] [--answers N] [--runs N]\n");
        return 64;
    }
    try {
        std::vector<double> shipped, grown;
        for (int r = 0; r < runs; ++r) {
            shipped.push_back(loadMs(data));
            grown.push_back(loadMs(big));
        }
        Game g(big);
        kq::SceneLoader(g.registry, g.scene).load("scenes/main.yaml");
        auto* quiz = g.scene.find("Canvas/PictureQuiz")->get<kavren::KavrenGame>();
        const std::size_t records = quiz->questions.size();
        g.scene.begin();
        quiz->PlayGame();
        g.scene.advance(1.0);
        double longest = 0.0;
        for (int a = 0; a < answers; ++a) {
            int right = 0;
            for (int i = 0; i < 4; ++i) {
                if (quiz->PersNames[static_cast<std::size_t>(i)]->text() == quiz->currentQ->answers[0]) right = i;
            }
            auto start = Clock::now();
            quiz->ButtonAnswers(right);
            g.scene.frame(kq::Scene::kFrameStep);
            longest = std::max(longest, msSince(start));
            for (int f = 0; f < 40; ++f) {  // the 0.5 s to the next question, a frame at a time
                start = Clock::now();
                g.scene.frame(kq::Scene::kFrameStep);
                longest = std::max(longest, msSince(start));
            }
        }
        const double added = median(grown) - median(shipped);
        const double per1000 = records > 124 ? added / (static_cast<double>(records - 124) / 1000.0) : 0.0;
        std::printf("scene load, shipped banks: %.1f ms; with %zu-record banks: %.1f ms (+%.1f ms, %.2f ms per 1,000 "
                    "records)\n",
                    median(shipped), records, median(grown), added, per1000);
        std::printf("picture quiz over %zu records: %d answers, longest frame %.2f ms, score %d\n", records, answers,
                    longest, quiz->scoree);
        const bool ok = added <= 100.0 && longest <= kFrameMs && quiz->scoree == answers;
        std::printf("goals (bank adds <= 100 ms, no frame over %.1f ms): %s\n", kFrameMs, ok ? "met" : "MISSED");
        return ok ? 0 : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "kq_bench_bank: %s\n", e.what());
        return 2;
    }
}
