// The game played for the benchmark, through the same launch() the player gets.
//
//   kq_bench_play --idle SECONDS [--settle SECONDS] [--click PATH]... [game options]
//       In a real window (run it under a display): the taps, then --settle seconds for the screen to come to rest,
//       then the CPU time (user and system, all threads) over SECONDS: "idle_cpu_s X".
//   kq_bench_play --script FILE [game options: --headless --frames N ...]
//       Headless on the fixed step: plays FILE's steps and reports the longest frame in CPU time (this thread) with
//       the step it happened in: "longest_frame_ms X at STEP", and "missed N" for taps that found nothing to take
//       them. Steps, one a line (# comments):
//         tap PATH             a finger on the middle of the object
//         wait SECONDS
//         answer N QUIZ        N answers on QUIZ's four buttons in turn, each followed by 1.2 s; whenever the
//                              lose panel is up, its Again button first
//         leave QUIZ           back to QUIZ's menu: the lose panel's home button when it is up, else the back button
#include <sys/resource.h>

#include <cstdio>
#include <ctime>
#include <deque>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/launch.h"
#include "platform/input_router.h"
#include "platform/scene.h"

namespace {

double processCpu() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
}

double threadCpu() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double wallNow() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// A finger on the middle of an object: true when the object itself took it.
bool tap(kq::Scene& scene, const std::string& path) {
    kq::Object* o = scene.find(path);
    if (o == nullptr || !o->shownInTree()) return false;
    const kq::Vec2 middle = o->placement().world().center();
    if (kq::InputRouter::clickTarget(scene.input().hitTest(middle)) != o) return false;
    scene.queuePointer({kq::PointerEvent::Kind::Down, middle});
    scene.queuePointer({kq::PointerEvent::Kind::Up, middle});
    return true;
}

struct Step {
    std::string what;  // tap, wait, answer
    std::string path;
    double seconds = 0;
    int count = 0;
    std::string line;  // as written, with its line number
};

std::deque<Step> readScript(const std::string& file) {
    std::deque<Step> steps;
    std::ifstream in(file);
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        std::istringstream words(line);
        Step s;
        s.line = "line " + std::to_string(number) + " (" + line + ")";
        if (!(words >> s.what) || s.what[0] == '#') continue;
        if (s.what == "tap" || s.what == "leave") words >> s.path;
        if (s.what == "wait") words >> s.seconds;
        if (s.what == "answer") words >> s.count >> s.path;
        steps.push_back(s);
    }
    return steps;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args;
    std::vector<std::string> taps;
    std::string script;
    double idle = 0;
    double settle = 3;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--idle" && i + 1 < argc) {
            idle = std::stod(argv[++i]);
        } else if (a == "--settle" && i + 1 < argc) {
            settle = std::stod(argv[++i]);
        } else if (a == "--click" && i + 1 < argc) {
            taps.push_back(argv[++i]);
        } else if (a == "--script" && i + 1 < argc) {
            script = argv[++i];
        } else {
            args.push_back(a);
        }
    }
    const auto parsed = kavren::app::parseCommandLine(args);
    if (!parsed.error.empty() || (idle <= 0) == script.empty()) {
        std::fprintf(stderr, "usage: kq_bench_play --idle SECONDS [--settle SECONDS] [--click PATH]... | --script FILE "
                             "[game options]\n");
        return 64;
    }
    kavren::app::LaunchHooks hooks;
    int status = 0;
    // What the hooks below work with, alive for the whole run.
    std::size_t next = 0;
    double started = 0;
    double measuredFrom = -1;
    double cpuFrom = 0;
    std::deque<Step> steps;
    long waitFrames = 0;
    int answered = 0;
    int missed = 0;
    double last = threadCpu();
    double longest = 0;
    std::string longestAt;
    std::string current = "start";
    bool reported = false;
    if (idle > 0) {
        // Taps a second and a half apart, as a player's would be; then rest, then measure.
        hooks.presented = [&](kq::Scene& scene, long frame) {
            const double now = wallNow();
            if (frame == 1) started = now;
            if (next < taps.size() && now - started >= 1.5 * static_cast<double>(next + 1)) {
                if (!tap(scene, taps[next])) {
                    std::fprintf(stderr, "kq_bench_play: nothing took the tap on %s\n", taps[next].c_str());
                    status = 2;
                }
                ++next;
            }
            const double rest = 1.5 * static_cast<double>(taps.size() + 1) + settle;
            if (measuredFrom < 0 && now - started >= rest) {
                measuredFrom = now;
                cpuFrom = processCpu();
            }
            if (measuredFrom >= 0 && now - measuredFrom >= idle) {
                std::printf("idle_cpu_s %.3f\n", processCpu() - cpuFrom);
                std::fflush(stdout);
                scene.services().app.quit();
            }
        };
    } else {
        steps = readScript(script);
        if (steps.empty()) {
            std::fprintf(stderr, "kq_bench_play: no steps in %s\n", script.c_str());
            return 64;
        }
        hooks.presented = [&](kq::Scene& scene, long frame) {
            const double now = threadCpu();
            // The first frame is the start-up, measured on its own.
            if (frame > 1 && now - last > longest) {
                longest = now - last;
                longestAt = current;
            }
            if (waitFrames > 0) {
                --waitFrames;
            } else if (!steps.empty()) {
                Step& s = steps.front();
                current = s.line;
                if (s.what == "tap") {
                    if (!tap(scene, s.path)) {
                        std::fprintf(stderr, "kq_bench_play: nothing took the tap on %s\n", s.path.c_str());
                        ++missed;
                    }
                    steps.pop_front();
                } else if (s.what == "leave") {
                    kq::Object* lose = scene.find("Canvas/LosePanel");
                    const bool losing = lose != nullptr && lose->shownInTree();
                    if (!tap(scene, losing ? "Canvas/LosePanel/HomeButton" : s.path + "/Game/TopBar/BackButton")) ++missed;
                    steps.pop_front();
                } else if (s.what == "wait") {
                    waitFrames = static_cast<long>(s.seconds / kq::Scene::kFrameStep);
                    steps.pop_front();
                } else if (s.what == "answer") {
                    kq::Object* lose = scene.find("Canvas/LosePanel");
                    if (lose != nullptr && lose->shownInTree()) {
                        if (!tap(scene, "Canvas/LosePanel/AgainButton")) ++missed;
                        waitFrames = 90;
                    } else {
                        if (tap(scene, s.path + "/Game/Answers/Answer" + std::to_string(answered % 4))) {
                            ++answered;
                            --s.count;
                        } else {
                            ++missed;
                        }
                        waitFrames = 72;
                    }
                    if (s.count <= 0) steps.pop_front();
                    if (missed > 50) steps.clear();  // the script has lost its way
                } else {
                    std::fprintf(stderr, "kq_bench_play: unknown step: %s\n", s.line.c_str());
                    steps.pop_front();
                }
            } else if (!reported) {
                reported = true;
                std::printf("answers %d\nmissed %d\nlongest_frame_ms %.3f at %s\n", answered, missed, longest * 1e3,
                            longestAt.c_str());
                std::fflush(stdout);
                scene.services().app.quit();
            }
            last = threadCpu();
        };
    }
    const int rc = kavren::app::launch(parsed.options, argv[0], hooks);
    return rc != 0 ? rc : status;
}
