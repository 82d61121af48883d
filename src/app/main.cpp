#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/game_types.h"
#include "app/runtime.h"
#include "platform/content_error.h"
#include "platform/memory_store.h"
#include "platform/sqlite_store.h"

namespace {

using namespace kavren::app;

int run(const Options& o, const char* argv0) {
    const std::filesystem::path dataDir = o.dataDir.empty() ? bundledDataDir(argv0) : std::filesystem::path(o.dataDir);
    kq::Registry registry;
    registerGameTypes(registry);

    StreamLog log(std::cerr);
    StdRandom random(o.seed);
    SilentAudio audio;
    kq::KeyState keys;
    AppControl control;

    if (o.check) {
        kq::MemoryStore store;
        kq::Services services{store, random, log, audio, keys, control};
        try {
            loadScene(registry, services, dataDir);
        } catch (const kq::ContentError& e) {
            std::cout << e.what() << '\n';
            return 2;
        }
        std::cout << "content ok\n";
        return 0;
    }

    const std::filesystem::path prefs = o.prefsFile.empty() ? defaultPrefsFile() : std::filesystem::path(o.prefsFile);
    std::unique_ptr<kq::PreferenceStore> store;
    if (prefs.empty()) {
        log.line("no home folder for progress; keeping it for this session only");
        store = std::make_unique<kq::MemoryStore>();
    } else {
        store = std::make_unique<kq::SqliteStore>(prefs, log);
    }
    kq::Services services{*store, random, log, audio, keys, control};
    std::unique_ptr<kq::Scene> scene;
    try {
        scene = loadScene(registry, services, dataDir);
    } catch (const kq::ContentError& e) {
        std::cerr << e.what() << '\n';
        return 2;
    }
    scene->begin();
    const long frames = o.frames.value_or(180);
    for (long i = 0; i < frames && !control.quitRequested(); ++i) scene->frame(kq::Scene::kFrameStep);
    scene->quit();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    const ParseResult parsed = parseCommandLine(args);
    if (!parsed.error.empty()) {
        std::cerr << "kavren-quiz: " << parsed.error << "\n" << usage();
        return 64;
    }
    if (parsed.options.help) {
        std::cout << usage();
        return 0;
    }
    try {
        return run(parsed.options, argc > 0 ? argv[0] : nullptr);
    } catch (const std::exception& e) {
        std::cerr << "kavren-quiz: " << e.what() << '\n';
        return 1;
    }
}
