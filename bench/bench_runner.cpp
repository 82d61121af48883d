// The game beside a bare SDL2 program and the same program on the game's libraries, measured in one run.
//
//   kq_bench [--runs N] [--frames N] [--data DIR] [--clip PATH:CLIP] [--click PATH]... [--idle-seconds S]
//
// Each program is started --runs times, in turn, headless with silent sound. Start-up is the wall time from
// starting the process to its first presented frame (the shipped main menu); frame cost is CPU time (all threads)
// per frame over --frames frames while a clip plays on the screen the clicks lead to (by default the picture quiz,
// its first answer flashing green over and over), once that screen has come to rest (the way there, a second and
// a half of dissolve and new pictures, is shown beside it); peak memory is the child's maximum resident set.
// Medians. The yardsticks: the bare program; the same with the game's SDL libraries loaded but unused; and the
// same-libraries yardstick, using them for one plain frame with the store read (what any first frame with text,
// a picture and saved progress costs). For reference, the game drawing every pixel every frame.
// Then the longest frame (CPU) over bench/every_screen.txt, a headless run through every screen, both dissolves
// and 200 answers; and, when there is a display, idle CPU (user and system over S seconds, 20 by default) in a
// real window on a quiz question and on the main menu, against a bare vsync loop.
// Without --data the build's own data folder is used: what a player gets.
// Exit status 1 when a goal is missed.
#include <spawn.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "emulator_words.h"  // made by the build: on a cross build, what runs a program of it here

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct Sample {
    double startMs = 0;
    double frameUs = 0;
    double changeUs = 0;  // the game's frames on the way to the measured screen
    double peakMb = 0;
};

double now() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// What a program printed and how it ended.
struct Ran {
    std::string text;
    double presentedMs = -1;  // from its start to the "presented" line
    double peakMb = 0;
    bool ok = false;          // exit status 0
};

// Starts a program with its standard output on a pipe and reads it to the end.
Ran run(const std::vector<std::string>& program) {
    std::vector<std::string> argv = KQ_EMULATOR_WORDS;
    argv.insert(argv.end(), program.begin(), program.end());
    Ran out;
    int pipeFds[2];
    if (pipe(pipeFds) != 0) {
        out.text = std::string("cannot start it: pipe: ") + std::strerror(errno) + "\n";
        return out;
    }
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
        out.text = std::string("cannot start it: posix_spawn: ") + std::strerror(spawned) + "\n";
        return out;
    }
    char buf[4096];
    for (ssize_t n; (n = read(pipeFds[0], buf, sizeof buf)) > 0;) {
        out.text.append(buf, static_cast<std::size_t>(n));
        if (out.presentedMs < 0 && out.text.find("presented\n") != std::string::npos) out.presentedMs = (now() - started) * 1000.0;
    }
    close(pipeFds[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    out.peakMb = static_cast<double>(usage.ru_maxrss) / 1024.0;
    out.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return out;
}

// The number after "key " in a program's output, or -1.
double field(const std::string& text, const std::string& key) {
    const auto at = text.find(key + " ");
    return at == std::string::npos ? -1.0 : std::strtod(text.c_str() + at + key.size() + 1, nullptr);
}

bool measure(const std::vector<std::string>& argv, Sample& out) {
    const Ran r = run(argv);
    out.startMs = r.presentedMs;
    out.peakMb = r.peakMb;
    out.frameUs = field(r.text, "frame_cpu_us");
    out.changeUs = field(r.text, "change_cpu_us");
    const bool ok = r.ok && r.presentedMs >= 0 && out.frameUs >= 0;
    if (!ok) std::fprintf(stderr, "kq_bench: %s did not report:\n%s", argv[0].c_str(), r.text.c_str());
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
    double idleSeconds = 20;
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
        else if (a == "--idle-seconds") idleSeconds = std::max(1.0, std::atof(argv[i + 1]));
        else {
            std::fprintf(stderr, "usage: kq_bench [--runs N] [--frames N] [--data DIR] [--clip PATH:CLIP] [--click PATH]... "
                                 "[--idle-seconds S]\n");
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
    // The game's frames are measured once the screen has come to rest (its dissolve and new pictures, the first
    // second and a half after the clicks, are a figure of their own); the bare program has no way to come.
    constexpr long kSettle = 90;
    std::vector<std::string> game{KQ_BENCH_GAME, "--headless", "--settle", std::to_string(kSettle), "--frames",
                                  std::to_string(frames + kSettle + 1), "--data",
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
    std::error_code ignoredErrors;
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
    // The longest frame (CPU, the game's thread) over a scripted run through every screen, both dissolves and 200
    // answers, headless on the fixed step; each run from no stored progress. Ads stay out of it.
    std::vector<double> longestRuns;
    std::string longestAt;
    for (int r = 0; r < std::min(runs, 3) && ok; ++r) {
        const fs::path scriptPrefs = fs::temp_directory_path() / ("kq-bench-script-" + std::to_string(getpid()) + "-" +
                                                                  std::to_string(r) + ".db");
        const Ran played = run({KQ_BENCH_PLAY, "--script", KQ_BENCH_SCRIPT, "--headless", "--frames", "1000000", "--ads", "none",
                                "--data", content.string(), "--prefs", scriptPrefs.string()});
        for (const char* side : {"", "-wal", "-shm"}) fs::remove(scriptPrefs.string() + side, ignoredErrors);
        const double ms = field(played.text, "longest_frame_ms");
        ok = played.ok && ms >= 0 && field(played.text, "missed") == 0 && field(played.text, "answers") >= 200;
        if (!ok) std::fprintf(stderr, "kq_bench: the scripted run did not play through:\n%s", played.text.c_str());
        longestRuns.push_back(ms);
        if (ms >= *std::max_element(longestRuns.begin(), longestRuns.end())) {
            const auto at = played.text.find(" at ", played.text.find("longest_frame_ms"));
            longestAt = at == std::string::npos ? "" : played.text.substr(at + 4, played.text.find('\n', at) - at - 4);
        }
    }
    // Idle CPU in a real window (under Xvfb on a machine without a display), user and system time over the same
    // seconds: the game at rest on a quiz question and on the animated main menu, against a bare vsync loop.
    const bool display = std::getenv("DISPLAY") != nullptr;
    double idleBare = -1, idleQuestion = -1, idleMenu = -1;
    if (display && ok) {
        unsetenv("SDL_VIDEODRIVER");
        const std::string seconds = std::to_string(idleSeconds);
        const fs::path idlePrefs = fs::temp_directory_path() / ("kq-bench-idle-" + std::to_string(getpid()) + ".db");
        idleBare = field(run({KQ_BENCH_BARE_VSYNC, seconds}).text, "idle_cpu_s");
        idleMenu = field(run({KQ_BENCH_PLAY, "--idle", seconds, "--ads", "none", "--data", content.string(), "--prefs",
                              idlePrefs.string()}).text, "idle_cpu_s");
        std::vector<std::string> question{KQ_BENCH_PLAY, "--idle", seconds, "--ads", "none", "--data", content.string(),
                                          "--prefs", idlePrefs.string()};
        for (const auto& c : clicks) {
            question.push_back("--click");
            question.push_back(c);
        }
        idleQuestion = field(run(question).text, "idle_cpu_s");
        for (const char* side : {"", "-wal", "-shm"}) fs::remove(idlePrefs.string() + side, ignoredErrors);
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        ok = idleBare > 0 && idleMenu > 0 && idleQuestion > 0;
        if (!ok) std::fprintf(stderr, "kq_bench: an idle run in the window did not report\n");
    }
    for (const auto& file : {prefs, barePrefs}) {
        for (const char* side : {"", "-wal", "-shm"}) fs::remove(file.string() + side, ignoredErrors);
    }
    if (!ok) return 1;

    auto pick = [](const std::vector<Sample>& s, double Sample::*field) {
        std::vector<double> v;
        for (const auto& x : s) v.push_back(x.*field);
        return median(v);
    };
    std::printf("%d runs each, %ld frames, %s, clip %s; medians\n\n", runs, frames, content.c_str(), clip.c_str());
    const double bareStart = pick(bareRuns, &Sample::startMs);
    const double usedStart = pick(usedRuns, &Sample::startMs);
    const double bareFrame = pick(bareRuns, &Sample::frameUs);
    const double usedPeak = pick(usedRuns, &Sample::peakMb);
    std::printf("%-40s %10s %10s %8s\n", "", "yardstick", "game", "ratio");
    bool met = true;
    // A figure against its yardstick, and the goal it must meet (0: for reference only).
    auto row = [&](const char* what, double yardstick, double figure, double goal) {
        const double ratio = yardstick > 0 ? figure / yardstick : 0.0;
        const bool within = ratio <= goal + 1e-9;
        if (goal > 0) met = met && within;
        char verdict[48] = "(for reference)";
        if (goal > 0) std::snprintf(verdict, sizeof verdict, "goal %.1fx: %s", goal, within ? "met" : "MISSED");
        std::printf("%-40s %10.2f %10.2f %7.2fx %s\n", what, yardstick, figure, ratio, verdict);
    };
    std::printf("against the bare program:\n");
    row("  start-up to first frame, ms", bareStart, pick(gameRuns, &Sample::startMs), 0);
    row("  CPU per frame, quiz with a clip, us", bareFrame, pick(gameRuns, &Sample::frameUs), 2.0);
    row("  CPU per frame, all redrawn, us", bareFrame, pick(fullRuns, &Sample::frameUs), 0);
    row("  CPU per frame, on the way there, us", bareFrame, pick(gameRuns, &Sample::changeUs), 0);
    row("  CPU per frame, banner and ad up, us", bareFrame, pick(adsRuns, &Sample::frameUs), 2.0);
    row("  peak memory, MB", pick(bareRuns, &Sample::peakMb), pick(gameRuns, &Sample::peakMb), 0);
    std::printf("against the same-libraries yardstick (the bare program using them for one plain frame):\n");
    row("  start-up to first frame, ms", usedStart, pick(gameRuns, &Sample::startMs), 2.5);
    row("  peak memory, MB", usedPeak, pick(gameRuns, &Sample::peakMb), 2.0);
    if (display) {
        std::printf("idle in a real window, CPU seconds over %.0f s, against a bare vsync loop:\n", idleSeconds);
        row("  on a quiz question", idleBare, idleQuestion, 1.0);
        row("  on the animated main menu", idleBare, idleMenu, 2.0);
    } else {
        std::printf("idle in a real window: not measured, no display (scripts/bench.sh runs it under xvfb-run)\n");
    }
    const double longest = median(longestRuns);
    const bool quick = longest <= 8.0;
    met = met && quick;
    std::printf("longest frame over every screen, both dissolves, 200 answers: %.2f ms CPU (median of %zu runs; worst at %s) "
                "goal 8 ms: %s\n",
                longest, longestRuns.size(), longestAt.c_str(), quick ? "met" : "MISSED");
    std::printf("\nbare program with the game's SDL libraries loaded: start-up %.2f ms (%.2fx), peak memory %.2f MB (%.2fx)\n",
                pick(linkedRuns, &Sample::startMs), pick(linkedRuns, &Sample::startMs) / bareStart,
                pick(linkedRuns, &Sample::peakMb), pick(linkedRuns, &Sample::peakMb) / pick(bareRuns, &Sample::peakMb));
    std::printf("same-libraries yardstick (the store read, one line of text, one small PNG): start-up %.2f ms (%.2fx), "
                "peak memory %.2f MB (%.2fx)\n",
                usedStart, usedStart / bareStart, usedPeak, usedPeak / pick(bareRuns, &Sample::peakMb));
    return met ? 0 : 1;
}
