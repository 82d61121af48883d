// Start-up, frame cost and peak memory of the game beside a bare SDL2 program, measured in one run.
//
//   kq_bench [--runs N] [--frames N] [--data DIR] [--clip PATH:CLIP] [--click PATH]...
//
// Each program is started --runs times, in turn, headless with silent sound. Start-up is the wall time from
// starting the process to its first presented frame (the shipped main menu); frame cost is CPU time (all threads)
// per frame over the next --frames frames while a clip plays on the screen the clicks lead to (by default the
// picture quiz, its first answer flashing green over and over); peak memory is the child's maximum resident set. The medians are printed
// with their ratio to the bare program. Beside it, for reference: the same bare program with the game's SDL
// libraries loaded but unused (what loading them costs by itself), and using them for one plain frame with the
// store read (what any first frame with text, a picture and saved progress costs), and the game drawing every pixel every frame
// (as it must in a window that does not keep its pixels) next to its usual drawing of what changed.
// Without --data the build's own data folder is used: what a player gets.
// Exit status 1 when a goal (within 2x of the bare program) is missed.
#include <spawn.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct Sample {
    double startMs = 0;
    double frameUs = 0;
    double peakMb = 0;
};

double now() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Starts a program with its standard output on a pipe and reads it to the end.
bool measure(const std::vector<std::string>& argv, Sample& out) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    const double started = now();
    const int spawned = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    if (spawned != 0) {
        close(pipeFds[0]);
        return false;
    }
    std::string text;
    bool presented = false;
    char buf[4096];
    for (ssize_t n; (n = read(pipeFds[0], buf, sizeof buf)) > 0;) {
        text.append(buf, static_cast<std::size_t>(n));
        if (!presented && text.find("presented\n") != std::string::npos) {
            out.startMs = (now() - started) * 1000.0;
            presented = true;
        }
    }
    close(pipeFds[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    out.peakMb = static_cast<double>(usage.ru_maxrss) / 1024.0;
    const auto at = text.find("frame_cpu_us ");
    if (at != std::string::npos) out.frameUs = std::strtod(text.c_str() + at + 13, nullptr);
    const bool ok = WIFEXITED(status) && WEXITSTATUS(status) == 0 && presented && at != std::string::npos;
    if (!ok) std::fprintf(stderr, "kq_bench: %s did not report (status %d):\n%s", argv[0].c_str(), status, text.c_str());
    return ok;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    int runs = 7;
    long frames = 600;
    std::string data = KQ_BUNDLED_DATA;
    std::string clip = "Canvas/PictureQuiz/Game/Answers/Answer0:ButGren";
    std::vector<std::string> clicks;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string a = argv[i];
        if (a == "--runs") runs = std::max(1, std::atoi(argv[i + 1]));
        else if (a == "--frames") frames = std::max(1L, std::atol(argv[i + 1]));
        else if (a == "--data") data = argv[i + 1];
        else if (a == "--clip") clip = argv[i + 1];
        else if (a == "--click") clicks.push_back(argv[i + 1]);
        else {
            std::fprintf(stderr, "usage: kq_bench [--runs N] [--frames N] [--data DIR] [--clip PATH:CLIP] [--click PATH]...\n");
            return 64;
        }
    }
    // From the menu into the picture quiz, then its play button: the quiz screen with a question up.
    if (clicks.empty()) clicks = {"Canvas/MainMenu/PictureMode", "Canvas/PictureQuiz/Menu/PlayButton"};
    const fs::path content = data;
    const fs::path prefs = fs::temp_directory_path() / ("kq-bench-prefs-" + std::to_string(getpid()) + ".db");
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("SDL_VIDEODRIVER", "dummy", 1);

    const std::vector<std::string> bare{KQ_BENCH_BARE, std::to_string(frames)};
    const std::vector<std::string> linked{KQ_BENCH_BARE_LINKED, std::to_string(frames)};
    const fs::path barePrefs = fs::temp_directory_path() / ("kq-bench-bare-prefs-" + std::to_string(getpid()) + ".db");
    const std::vector<std::string> used{KQ_BENCH_BARE_LIBRARIES, content.string(), barePrefs.string(), std::to_string(frames)};
    std::vector<std::string> game{KQ_BENCH_GAME, "--headless", "--frames", std::to_string(frames + 1), "--data",
                                  content.string(), "--prefs", prefs.string(), "--clip", clip};
    for (const auto& c : clicks) {
        game.push_back("--click");
        game.push_back(c);
    }
    // The same screen with the banner and a rewarded video up; its frames are counted from the video's first.
    std::vector<std::string> ads{KQ_BENCH_ADS, "--headless", "--frames", std::to_string(frames + 120), "--data",
                                 content.string(), "--prefs", prefs.string()};
    for (const auto& c : clicks) {
        ads.push_back("--click");
        ads.push_back(c);
    }
    std::vector<std::string> gameFull = game;
    gameFull.push_back("--full-redraw");
    std::vector<Sample> bareRuns, linkedRuns, usedRuns, gameRuns, fullRuns, adsRuns;
    bool ok = true;
    for (int r = 0; r < runs && ok; ++r) {
        Sample b, l, u, g, f, a;
        ok = measure(bare, b) && measure(linked, l) && measure(used, u) && measure(game, g) && measure(gameFull, f) &&
             measure(ads, a);
        adsRuns.push_back(a);
        bareRuns.push_back(b);
        linkedRuns.push_back(l);
        usedRuns.push_back(u);
        gameRuns.push_back(g);
        fullRuns.push_back(f);
    }
    std::error_code ignored;
    for (const auto& file : {prefs, barePrefs}) {
        for (const char* side : {"", "-wal", "-shm"}) fs::remove(file.string() + side, ignored);
    }
    if (!ok) return 1;

    auto pick = [](const std::vector<Sample>& s, double Sample::*field) {
        std::vector<double> v;
        for (const auto& x : s) v.push_back(x.*field);
        return median(v);
    };
    std::printf("%d runs each, %ld frames, %s, clip %s; medians\n\n", runs, frames, content.c_str(), clip.c_str());
    std::printf("%-36s %9s %9s %9s %7s\n", "", "bare", "game", "", "ratio");
    bool met = true;
    auto row = [&](const char* what, double b, double g, bool goal) {
        const double ratio = b > 0 ? g / b : 0.0;
        const bool within = ratio <= 2.0;
        if (goal) met = met && within;
        std::printf("%-36s %9.2f %9.2f %9s %6.2fx %s\n", what, b, g, "", ratio,
                    goal ? (within ? "goal 2x: met" : "goal 2x: MISSED") : "(for reference)");
    };
    row("start-up to first frame, ms", pick(bareRuns, &Sample::startMs), pick(gameRuns, &Sample::startMs), true);
    row("CPU per frame, us", pick(bareRuns, &Sample::frameUs), pick(gameRuns, &Sample::frameUs), true);
    row("CPU per frame, all redrawn, us", pick(bareRuns, &Sample::frameUs), pick(fullRuns, &Sample::frameUs), false);
    row("CPU per frame, banner and ad up, us", pick(bareRuns, &Sample::frameUs), pick(adsRuns, &Sample::frameUs), true);
    row("peak memory, MB", pick(bareRuns, &Sample::peakMb), pick(gameRuns, &Sample::peakMb), true);
    std::printf("\nbare program with the game's SDL libraries loaded: start-up %.2f ms (%.2fx), peak memory %.2f MB (%.2fx)\n",
                pick(linkedRuns, &Sample::startMs), pick(linkedRuns, &Sample::startMs) / pick(bareRuns, &Sample::startMs),
                pick(linkedRuns, &Sample::peakMb), pick(linkedRuns, &Sample::peakMb) / pick(bareRuns, &Sample::peakMb));
    std::printf("bare program using them for one plain frame (the store read, one line of text, one small PNG): "
                "start-up %.2f ms (%.2fx), peak memory %.2f MB (%.2fx)\n",
                pick(usedRuns, &Sample::startMs), pick(usedRuns, &Sample::startMs) / pick(bareRuns, &Sample::startMs),
                pick(usedRuns, &Sample::peakMb), pick(usedRuns, &Sample::peakMb) / pick(bareRuns, &Sample::peakMb));
    return met ? 0 : 1;
}
