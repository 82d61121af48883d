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
#include "app/frame_loop.h"
#include "app/game_types.h"
#include "app/progress_storage.h"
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
#include "quiz/kavren_game.h"

namespace kavren::app {

namespace {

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

// Everything a game on screen holds from its first frame to its last, made in this order and unmade in the
// reverse. It lives on the heap: in the browser its frames run from the page's callback once launch has
// handed over.
struct Play final : Frames {
    Play(const Options& options, const LaunchHooks& launchHooks) : o(options), hooks(launchHooks), log(std::cerr, o.quiet) {}

    std::optional<double> next() override;
    int finish() override;
    double now() const override { return scene->clock().now(); }
    int rightAnswer() const override {
        int right = -1;
        scene->walkShown([&right](kq::Object& shown) {
            const auto* game = shown.get<kavren::KavrenGame>();
            if (game == nullptr || right >= 0) return;
            const std::string* answer = game->currentQ != nullptr      ? &game->currentQ->answers[0]
                                        : game->currentQRus != nullptr ? &game->currentQRus->answersRus[0]
                                                                       : nullptr;
            for (std::size_t i = 0; answer != nullptr && i < game->PersNames.size(); ++i) {
                if (game->PersNames[i] != nullptr && game->PersNames[i]->text() == *answer) right = static_cast<int>(i);
            }
        });
        return right;
    }

    const Options o;
    const LaunchHooks hooks;
    kq::Registry registry;
    StreamLog log;
    bool headless = false;
    std::unique_ptr<kq::sdl::SdlLibrary> sdl;
    std::unique_ptr<kq::sdl::Window> window;
    std::unique_ptr<StdRandom> random;
    kq::KeyState keys;
    AppControl control;
    std::unique_ptr<kq::sdl::SdlAudio> audio;
    std::unique_ptr<kq::PreferenceStore> store;
    WindowMemory windowMemory;
    std::unique_ptr<kq::QuietAudio> quietAudio;
#if KQ_HEADLESS
    SilentAudio silent;
    std::unique_ptr<kq::QuietAudio> quietSilent;
    std::unique_ptr<DriveLog> driveLog;
    std::unique_ptr<DriveAudio> driveAudio;
    std::unique_ptr<DriveApplication> driveApp;
#endif
    std::optional<kq::Services> services;
    std::unique_ptr<kq::OfflineAdNetwork> ads;
    std::unique_ptr<kq::Scene> scene;
    std::unique_ptr<kq::sdl::ScenePainter> painter;
    std::unique_ptr<kq::sdl::InputTranslator> input;

    // The frame loop's own state.
    double ticks = 0.0;
    Uint64 last = 0;
    double rested = 0.0;  // the rest this loop chose after the last frame
    long frame = 0;
    int status = 0;

    void screenshot() {
        if (const std::string err = window->savePng(o.screenshot); !err.empty()) {
            std::cerr << "kavren-quiz: cannot write " << o.screenshot << ": " << err << '\n';
            status = 1;
        }
    }
};

std::optional<double> Play::next() {
    const bool fixedStep = o.frames.has_value();
    const bool paced = !(headless && fixedStep);  // headless runs of N frames go as fast as they can
    const Uint64 start = SDL_GetPerformanceCounter();
    SDL_Event e;
    bool heard = false;
    bool running = true;
    while (SDL_PollEvent(&e)) {
        heard = true;
        if (e.type == SDL_QUIT || e.type == SDL_APP_TERMINATING) {
            running = false;
            continue;
        }
        // The window's pixels may be gone (uncovered, resized, a lost device): the next frame draws all.
        if (e.type == SDL_WINDOWEVENT || e.type == SDL_RENDER_TARGETS_RESET || e.type == SDL_RENDER_DEVICE_RESET) {
            painter->redrawAll();
        }
        if (!headless && kq::sdl::isFullscreenToggle(e)) {
            window->toggleFullscreen();
            continue;
        }
        if (kq::sdl::adTakesKey(*ads, e)) continue;
        const kq::sdl::Letterbox box(scene->referenceSize(), window->pixelWidth(), window->pixelHeight());
        input->handle(e, box, window->pixelsPerPoint());
    }
    if (!running) return std::nullopt;
    const double real = static_cast<double>(start - last) / ticks;
    last = start;
    scene->frame(fixedStep ? kq::Scene::kFrameStep : clockStep(real, rested));
    input->afterFrame();
    if (hooks.redrawEveryFrame) painter->redrawAll();
    const bool done = o.frames && frame + 1 >= *o.frames;
    if (done && !o.screenshot.empty()) painter->redrawAll();
    const bool drew = painter->draw(*scene, window->pixelWidth(), window->pixelHeight());
    ++frame;
    if (done && !o.screenshot.empty()) screenshot();
    // A frame in which nothing on screen changed is not presented: the window keeps showing the last one.
    if (drew) window->present();
    if (hooks.presented) hooks.presented(*scene, frame);
    // The sound device opens once the first picture is up, so the window never waits for it.
    if (frame == 1) audio->open();
    if (done || control.quitRequested()) return std::nullopt;
    if (!paced) return 0.0;
    const double spent = static_cast<double>(SDL_GetPerformanceCounter() - start) / ticks;
    rested = kFrameTime - spent;
    // Nothing changed and nothing is due before the next sequence wakes: wait for that or for input.
    if (!drew && !heard && !fixedStep) rested = restUntil(scene->nextChange(), scene->clock().now(), rested);
    return rested;
}

int Play::finish() {
    if (frame == 0 && !o.screenshot.empty()) {
        painter->redrawAll();
        painter->draw(*scene, window->pixelWidth(), window->pixelHeight());
        screenshot();
    }
    scene->quit();
    if (!headless) keepPlace(windowMemory, window->place(), log);
    return status;
}

}  // namespace

int launch(const Options& options, const char* argv0, const LaunchHooks& hooks) {
    auto play = std::make_unique<Play>(options, hooks);
    const Options& o = play->o;
    const ContentLookup content = findContent(o.dataDir, programFile(argv0));
    if (!content.error.empty()) {
        std::cerr << "kavren-quiz: " << content.error << '\n';
        return o.dataDir.empty() ? 1 : 64;
    }
    const std::filesystem::path& dataDir = content.dir;
    kq::Registry& registry = play->registry;
    registerGameTypes(registry);
    StreamLog& log = play->log;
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
    const bool headless = play->headless = o.headless || o.drive;
    if (headless) kq::sdl::preferDummySoundDriver();
    try {
        play->sdl = std::make_unique<kq::sdl::SdlLibrary>(headless ? kq::sdl::SdlLibrary::Video::Headless
                                                                   : kq::sdl::SdlLibrary::Video::Window);
        kq::sdl::Window::Options wo;
        wo.headless = headless;
        wo.startHidden = !headless;  // shown once the store says where it stood last time
        wo.icon = dataDir / "icon.png";
        play->window = std::make_unique<kq::sdl::Window>(wo);
    } catch (const kq::sdl::SdlError& e) {
        std::cerr << "kavren-quiz: " << e.what() << '\n';
        return 1;
    }
    kq::sdl::Window& window = *play->window;

    play->random = std::make_unique<StdRandom>(o.seed);
    AppControl& control = play->control;
    control.opener = [&log](const std::string& address) {
        if (SDL_OpenURL(address.c_str()) != 0) log.error("cannot open " + address + ": " + SDL_GetError());
    };
    play->audio = std::make_unique<kq::sdl::SdlAudio>(dataDir, log);
    kq::SqliteStore* savedStore = nullptr;
    if (prefs.empty()) {
        log.error("no home folder for progress; keeping it for this session only");
        play->store = std::make_unique<kq::MemoryStore>();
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
        play->store = keptEachCommit(std::move(saved));
    }
    kq::PreferenceStore& store = *play->store;
    play->windowMemory = headless ? WindowMemory{} : recallPlace(savedStore, log);
    if (!headless) window.show(play->windowMemory.place);
    play->quietAudio = std::make_unique<kq::QuietAudio>(*play->audio);
    kq::QuietAudio* gameAudio = play->quietAudio.get();
#if KQ_HEADLESS
    // Driven runs record what the game did, so the driver can report it; they open no address and play no sound.
    if (o.drive) {
        play->quietSilent = std::make_unique<kq::QuietAudio>(play->silent);
        play->driveLog = std::make_unique<DriveLog>(log);
        play->driveAudio = std::make_unique<DriveAudio>(*play->quietSilent);
        play->driveApp = std::make_unique<DriveApplication>(control);
        gameAudio = play->quietSilent.get();
        play->services.emplace(kq::Services{store, *play->random, *play->driveLog, *play->driveAudio, play->keys,
                                            *play->driveApp});
    }
#endif
    if (!play->services) {
        play->services.emplace(kq::Services{store, *play->random, log, *play->quietAudio, play->keys, control});
    }
    kq::Services& services = *play->services;
    // The ads of the desktop build come from our own offline network, drawn above the game.
    kq::OfflineAdNetwork::Settings adOptions;
    adOptions.fill = o.ads;
    adOptions.cap = o.adsCap;
    adOptions.seed = o.seed ? *o.seed : std::random_device{}();
    play->ads = std::make_unique<kq::OfflineAdNetwork>(adOptions);
    kq::OfflineAdNetwork& ads = *play->ads;
    services.adUnits = &ads.adUnits();
    services.placementAds = &ads.placements();
    try {
        play->scene = loadScene(registry, services, dataDir);
        ads.setWords(loadAdWords(registry, *play->scene));
    } catch (const kq::ContentError& e) {
        std::cerr << e.what() << '\n';
        return 2;
    }
    kq::Scene& scene = *play->scene;
    ads.attach(scene, gameAudio);

    play->painter = std::make_unique<kq::sdl::ScenePainter>(window.renderer(), scene, log);
    kq::sdl::ScenePainter& painter = *play->painter;
    // Keys 1-4 press the answer buttons; which objects those are is the game's to say, once it says.
    play->input = std::make_unique<kq::sdl::InputTranslator>(scene, play->keys,
                                                             [&scene](int i) { return answerForKey(scene, i); });
#if KQ_HEADLESS
    if (o.drive) {
        DriverHooks driveHooks;
        driveHooks.screenshot = [&](const std::string& file) {
            painter.redrawAll();
            painter.draw(scene, window.pixelWidth(), window.pixelHeight());
            return window.savePng(file);
        };
        driveHooks.ads = &ads;
        return runDriver(scene, control, registry, std::cin, std::cout, driveHooks);
    }
#endif
    scene.begin();
    // New pictures and labels get a few milliseconds a frame; the rest show a frame or two later instead of
    // stalling one.
    painter.setMakeBudget(kMakeBudget);
    play->ticks = static_cast<double>(SDL_GetPerformanceFrequency());
    play->last = SDL_GetPerformanceCounter();
    if (o.frames && *o.frames == 0) return play->finish();
    return runFrames(std::move(play));
}

}  // namespace kavren::app
