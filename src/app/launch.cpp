#include "app/launch.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <iostream>
#include <memory>
#include <optional>
#include <random>

#include "app/answer_keys.h"
#include "app/content_lookup.h"
#if KQ_HEADLESS
#include "app/drive_application.h"
#include "app/drive_audio.h"
#include "app/drive_log.h"
#include "app/driver.h"
#endif
#include "app/game_types.h"
#include "app/runtime.h"
#include "app/window_memory.h"
#include "platform/content_error.h"
#include "offline_ads/offline_ad_network.h"
#include "offline_ads/quiet_audio.h"
#include "platform/memory_store.h"
#include "offline_ads/sdl/ad_keys.h"
#include "platform/sdl/asset_check.h"
#include "platform/sdl/input_translator.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/scene_painter.h"
#include "platform/sdl/sdl_error.h"
#include "platform/sdl/sdl_library.h"
#include "platform/sdl/window.h"
#include "platform/preferences_path.h"
#include "platform/sqlite_store.h"

namespace kavren::app {

namespace {

// A stall (a dragged window, a debugger) must not jump the game ahead by seconds.
constexpr double kLongestStep = 0.1;
constexpr double kFrameTime = 1.0 / 60.0;
constexpr double kMakeBudget = 0.004;

// Where the window stood last time, and the file that says so.
struct WindowMemory {
    std::filesystem::path file;
    std::optional<kq::sdl::WindowPlace> place;
};

// The place in the state folder's file. An older version kept it in the progress file: those keys are read
// once, moved to the file and taken out of the progress file (left there only if the file cannot be written).
WindowMemory recallPlace(kq::SqliteStore* progress, kq::Log& log) {
    WindowMemory m{kq::defaultWindowPlacePath(kq::processEnvironment), std::nullopt};
    if (!m.file.empty()) m.place = readPlace(m.file);
    const auto old = progress != nullptr ? oldPlace(*progress) : std::nullopt;
    if (!old) return m;
    if (!m.place) {
        m.place = old;
        if (m.file.empty()) return m;
        if (const std::string failed = writePlace(m.file, *old); !failed.empty()) {
            log.line("cannot keep the window's place in " + m.file.string() + ": " + failed);
            return m;
        }
    }
    forgetOldPlace(*progress);
    return m;
}

// Written only when the window moved, so a run that left it where it was writes nothing.
void keepPlace(const WindowMemory& m, const kq::sdl::WindowPlace& now, kq::Log& log) {
    if (m.file.empty()) return;
    const auto& was = m.place;
    if (was && was->x == now.x && was->y == now.y && was->width == now.width && was->height == now.height &&
        was->fullscreen == now.fullscreen) {
        return;
    }
    if (const std::string failed = writePlace(m.file, now); !failed.empty()) {
        log.line("cannot keep the window's place in " + m.file.string() + ": " + failed);
    }
}

int check(const Options& o, const std::filesystem::path& dataDir, kq::Registry& registry, kq::Log& log) {
    std::unique_ptr<kq::sdl::SdlLibrary> sdl;
    try {
        sdl = std::make_unique<kq::sdl::SdlLibrary>(kq::sdl::SdlLibrary::Video::None);
    } catch (const kq::sdl::SdlError& e) {
        std::cerr << "kavren-quiz: " << e.what() << '\n';
        return 1;
    }
    StdRandom random(o.seed);
    SilentAudio audio;
    kq::KeyState keys;
    AppControl control;
    kq::MemoryStore store;
    kq::Services services{store, random, log, audio, keys, control};
    std::unique_ptr<kq::Scene> scene;
    try {
        scene = loadScene(registry, services, dataDir);
        (void)loadAdWords(registry, *scene);
    } catch (const kq::ContentError& e) {
        std::cout << e.what() << '\n';
        return 2;
    }
    if (const std::string problem = kq::sdl::findUndecodable(scene->assets()); !problem.empty()) {
        std::cout << problem << '\n';
        return 2;
    }
    std::cout << "content ok\n";
    return 0;
}

}  // namespace

int launch(const Options& o, const char* argv0, const LaunchHooks& hooks) {
    const ContentLookup content = findContent(o.dataDir, programFile(argv0));
    if (!content.error.empty()) {
        std::cerr << "kavren-quiz: " << content.error << '\n';
        return o.dataDir.empty() ? 1 : 64;
    }
    const std::filesystem::path& dataDir = content.dir;
    kq::Registry registry;
    registerGameTypes(registry);
    StreamLog log(std::cerr, o.quiet);
    if (o.check) return check(o, dataDir, registry, log);
    if (!o.prefsFile.empty()) {
        // A file the player named is where they expect progress: no quiet stand-in for a folder that cannot be.
        if (const std::string problem = preparePrefsFolder(o.prefsFile); !problem.empty()) {
            std::cerr << "kavren-quiz: " << problem << '\n';
            return 64;
        }
    }
    const std::filesystem::path prefs = o.prefsFile.empty() ? defaultPrefsFile() : std::filesystem::path(o.prefsFile);

    // The display first: without one there is nothing to play on, whatever the content says.
    const bool headless = o.headless || o.drive;
    if (headless) kq::sdl::preferDummySoundDriver();
    std::unique_ptr<kq::sdl::SdlLibrary> sdl;
    std::unique_ptr<kq::sdl::Window> window;
    try {
        sdl = std::make_unique<kq::sdl::SdlLibrary>(headless ? kq::sdl::SdlLibrary::Video::Headless
                                                             : kq::sdl::SdlLibrary::Video::Window);
        kq::sdl::Window::Options wo;
        wo.headless = headless;
        wo.startHidden = !headless;  // shown once the store says where it stood last time
        wo.icon = dataDir / "icon.png";
        window = std::make_unique<kq::sdl::Window>(wo);
    } catch (const kq::sdl::SdlError& e) {
        std::cerr << "kavren-quiz: " << e.what() << '\n';
        return 1;
    }

    StdRandom random(o.seed);
    kq::KeyState keys;
    AppControl control;
    control.opener = [&log](const std::string& address) {
        if (SDL_OpenURL(address.c_str()) != 0) log.error("cannot open " + address + ": " + SDL_GetError());
    };
    kq::sdl::SdlAudio audio(dataDir, log);
    std::unique_ptr<kq::PreferenceStore> store;
    kq::SqliteStore* savedStore = nullptr;
    if (prefs.empty()) {
        log.error("no home folder for progress; keeping it for this session only");
        store = std::make_unique<kq::MemoryStore>();
    } else {
        auto saved = std::make_unique<kq::SqliteStore>(prefs, log);
        // One copy of the game plays on a progress file at a time: a second would play on values the first
        // goes on changing, and one of the two would lose what it set.
        if (saved->inUse()) {
            std::cerr << "kavren-quiz: another copy of the game is playing on " << prefs.string()
                      << "; only one can at a time\n";
            return 75;
        }
        savedStore = saved.get();
        store = std::move(saved);
    }
    const WindowMemory windowMemory = headless ? WindowMemory{} : recallPlace(savedStore, log);
    if (!headless) window->show(windowMemory.place);
    kq::QuietAudio quietAudio(audio);
    kq::QuietAudio* gameAudio = &quietAudio;
#if KQ_HEADLESS
    // Driven runs record what the game did, so the driver can report it; they open no address and play no sound.
    SilentAudio silent;
    kq::QuietAudio quietSilent(silent);
    DriveLog driveLog(log);
    DriveAudio driveAudio(quietSilent);
    DriveApplication driveApp(control);
    if (o.drive) gameAudio = &quietSilent;
    kq::Services services = o.drive ? kq::Services{*store, random, driveLog, driveAudio, keys, driveApp}
                                    : kq::Services{*store, random, log, quietAudio, keys, control};
#else
    kq::Services services{*store, random, log, quietAudio, keys, control};
#endif
    // The ads of the desktop build come from our own offline network, drawn above the game.
    kq::OfflineAdNetwork::Settings adOptions;
    adOptions.fill = o.ads;
    adOptions.cap = o.adsCap;
    adOptions.seed = o.seed ? *o.seed : std::random_device{}();
    kq::OfflineAdNetwork ads(adOptions);
    services.adUnits = &ads.adUnits();
    services.placementAds = &ads.placements();
    std::unique_ptr<kq::Scene> scene;
    try {
        scene = loadScene(registry, services, dataDir);
        ads.setWords(loadAdWords(registry, *scene));
    } catch (const kq::ContentError& e) {
        std::cerr << e.what() << '\n';
        return 2;
    }
    ads.attach(*scene, gameAudio);

    kq::sdl::ScenePainter painter(window->renderer(), *scene, log);
    // Keys 1-4 press the answer buttons; which objects those are is the game's to say, once it says.
    kq::sdl::InputTranslator input(*scene, keys, [&scene](int i) { return answerForKey(*scene, i); });
#if KQ_HEADLESS
    if (o.drive) {
        DriverHooks driveHooks;
        driveHooks.screenshot = [&](const std::string& file) {
            painter.redrawAll();
            painter.draw(*scene, window->pixelWidth(), window->pixelHeight());
            return window->savePng(file);
        };
        driveHooks.ads = &ads;
        return runDriver(*scene, control, registry, std::cin, std::cout, driveHooks);
    }
#endif
    scene->begin();
    // New pictures and labels get a few milliseconds a frame; the rest show a frame or two later instead of
    // stalling one.
    painter.setMakeBudget(kMakeBudget);

    const bool fixedStep = o.frames.has_value();
    const bool paced = !(headless && fixedStep);  // headless runs of N frames go as fast as they can
    const double ticks = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    long frame = 0;
    int status = 0;
    auto screenshot = [&] {
        if (const std::string err = window->savePng(o.screenshot); !err.empty()) {
            std::cerr << "kavren-quiz: cannot write " << o.screenshot << ": " << err << '\n';
            status = 1;
        }
    };
    bool running = !(o.frames && *o.frames == 0);
    while (running) {
        const Uint64 start = SDL_GetPerformanceCounter();
        SDL_Event e;
        bool heard = false;
        while (SDL_PollEvent(&e)) {
            heard = true;
            if (e.type == SDL_QUIT || e.type == SDL_APP_TERMINATING) {
                running = false;
                continue;
            }
            // The window's pixels may be gone (uncovered, resized, a lost device): the next frame draws all.
            if (e.type == SDL_WINDOWEVENT || e.type == SDL_RENDER_TARGETS_RESET || e.type == SDL_RENDER_DEVICE_RESET) {
                painter.redrawAll();
            }
            if (!headless && kq::sdl::isFullscreenToggle(e)) {
                window->toggleFullscreen();
                continue;
            }
            if (kq::sdl::adTakesKey(ads, e)) continue;
            const kq::sdl::Letterbox box(scene->referenceSize(), window->pixelWidth(), window->pixelHeight());
            input.handle(e, box, window->pixelsPerPoint());
        }
        if (!running) break;
        const double real = static_cast<double>(start - last) / ticks;
        last = start;
        scene->frame(fixedStep ? kq::Scene::kFrameStep : std::clamp(real, 0.0, kLongestStep));
        input.afterFrame();
        if (hooks.redrawEveryFrame) painter.redrawAll();
        const bool done = o.frames && frame + 1 >= *o.frames;
        if (done && !o.screenshot.empty()) painter.redrawAll();
        const bool drew = painter.draw(*scene, window->pixelWidth(), window->pixelHeight());
        ++frame;
        if (done && !o.screenshot.empty()) screenshot();
        // A frame in which nothing on screen changed is not presented: the window keeps showing the last one.
        if (drew) window->present();
        if (hooks.presented) hooks.presented(*scene, frame);
        // The sound device opens once the first picture is up, so the window never waits for it.
        if (frame == 1) audio.open();
        if (done || control.quitRequested()) break;
        if (paced) {
            const double spent = static_cast<double>(SDL_GetPerformanceCounter() - start) / ticks;
            double wait = kFrameTime - spent;
            if (!drew && !heard && !fixedStep) {
                // Nothing changed and nothing is due before the next sequence wakes: wait for that or for input
                // (at most the longest step, so the clock keeps real time).
                wait = std::clamp(scene->nextChange() - scene->clock().now(), wait, kLongestStep);
            }
            if (wait > 0.001) SDL_WaitEventTimeout(nullptr, static_cast<int>(wait * 1000.0));
        }
    }
    if (frame == 0 && !o.screenshot.empty()) {
        painter.redrawAll();
        painter.draw(*scene, window->pixelWidth(), window->pixelHeight());
        screenshot();
    }
    scene->quit();
    if (!headless) keepPlace(windowMemory, window->place(), log);
    return status;
}

}  // namespace kavren::app
