#include <gtest/gtest.h>

#include <SDL2/SDL_image.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/program_run.h"
#include "app/window_memory.h"
#include "content/keys.h"
#include "platform/sdl/sdl_library.h"
#include "platform/sdl/window.h"
#include "platform/sqlite_store.h"
#include "support/fakes.h"
#include "support/progress_file.h"

namespace {

namespace fs = std::filesystem;
using kq::sdl::WindowPlace;
using kqtest::runGame;
using kqtest::shellQuote;

using Scratch = kqtest::ContentFolder;

bool same(const WindowPlace& a, const WindowPlace& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height && a.fullscreen == b.fullscreen;
}

// Size first, then position, so {20, 30, 360, 640, false} reads 360x640+20+30, and an x of -300
// comes out as +-300.
std::string show(const WindowPlace& p) {
    return std::to_string(p.width) + "x" + std::to_string(p.height) + "+" + std::to_string(p.x) + "+" +
           std::to_string(p.y) + (p.fullscreen ? " fullscreen" : "");
}

TEST(WindowPlaceFit, KeepsARememberedPlaceOnADisplayAttachedNow) {
    const std::vector<SDL_Rect> two = {{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}};
    struct Case {
        const char* what;
        WindowPlace stored;
        std::vector<SDL_Rect> displays;
        WindowPlace fitted;
    };
    const std::vector<Case> cases = {
        {"a place that fits stays", {100, 50, 540, 960, true}, two, {100, 50, 540, 960, true}},
        {"on the second display it stays there", {2000, 10, 540, 960, false}, two, {2000, 10, 540, 960, false}},
        {"a display unplugged since: the middle of the first", {4000, 100, 540, 960, false}, two,
         {690, 60, 540, 960, false}},
        {"taller than the display: as tall as it, as narrow as its shape makes it", {10, 10, 540, 1400, false},
         {{0, 0, 1280, 1000}}, {10, 0, 385, 1000, false}},
        // A phone's portrait screen, smaller than the game's window: the width fits, the shape stays.
        {"wider than a phone", {0, 0, 540, 960, false}, {{0, 0, 360, 720}}, {0, 0, 360, 640, false}},
        {"bigger every way than a phone, left on a monitor", {200, 100, 1080, 1920, true}, {{0, 0, 720, 1440}},
         {0, 100, 720, 1280, true}},
        {"hanging off the right edge: pulled in", {1700, 100, 540, 960, false}, {{0, 0, 1920, 1080}},
         {1380, 100, 540, 960, false}},
        {"smaller than the game allows: the smallest size", {10, 10, 20, 30, false}, two,
         {10, 10, kq::sdl::Window::kMinWidth, kq::sdl::Window::kMinHeight, false}},
        {"no display known: only the smallest size is kept to", {-50, 7000, 100, 100, false}, {},
         {-50, 7000, kq::sdl::Window::kMinWidth, kq::sdl::Window::kMinHeight, false}},
    };
    for (const Case& c : cases) {
        const WindowPlace got = kq::sdl::fitPlace(c.stored, c.displays);
        EXPECT_TRUE(same(got, c.fitted)) << c.what << ": " << show(got);
    }
}

TEST(FullscreenKeys, F11OrAltEnterAndNothingElse) {
    struct Case {
        Uint32 type;
        SDL_Keycode key;
        Uint16 mod;
        Uint8 repeat;
        bool toggles;
    };
    // The key must go down, not up, and repeat must be 0, so holding F11 does not flip the window
    // back and forth. Enter, on the main block or the keypad, needs Alt from either side; Ctrl
    // will not do.
    const std::vector<Case> cases = {
        {SDL_KEYDOWN, SDLK_F11, KMOD_NONE, 0, true},        {SDL_KEYDOWN, SDLK_RETURN, KMOD_LALT, 0, true},
        {SDL_KEYDOWN, SDLK_KP_ENTER, KMOD_RALT, 0, true},   {SDL_KEYDOWN, SDLK_RETURN, KMOD_NONE, 0, false},
        {SDL_KEYDOWN, SDLK_RETURN, KMOD_LCTRL, 0, false},   {SDL_KEYUP, SDLK_F11, KMOD_NONE, 0, false},
        {SDL_KEYDOWN, SDLK_F11, KMOD_NONE, 1, false},       {SDL_KEYDOWN, SDLK_ESCAPE, KMOD_LALT, 0, false},
    };
    for (const Case& c : cases) {
        SDL_Event e{};
        e.type = c.type;
        e.key.keysym.sym = c.key;
        e.key.keysym.mod = c.mod;
        e.key.repeat = c.repeat;
        EXPECT_EQ(kq::sdl::isFullscreenToggle(e), c.toggles) << SDL_GetKeyName(c.key) << " mod " << c.mod;
    }
}

TEST(WindowMemory, NothingRememberedOnAFirstRunThenWhatWasLeft) {
    Scratch s;
    const fs::path file = s.path() / "state" / "kavren-quiz" / "window";
    EXPECT_FALSE(kavren::app::readPlace(file).has_value());
    const WindowPlace left{-300, 40, 600, 900, true};
    ASSERT_EQ(kavren::app::writePlace(file, left), "");
    const auto back = kavren::app::readPlace(file);
    ASSERT_TRUE(back.has_value());
    EXPECT_TRUE(same(*back, left)) << show(*back);
}

// A file that is not one place (edited by hand, cut short, something else in its stead) is as good as none.
TEST(WindowMemory, AFileThatIsNotOnePlaceIsNone) {
    Scratch s;
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"empty", ""},
        {"only the comment", "# x y width height fullscreen\n"},
        {"cut short", "10 20 540\n"},
        {"no width", "10 20 0 960 0\n"},
        {"fullscreen neither 0 nor 1", "10 20 540 960 2\n"},
        {"words", "left top wide tall no\n"},
        {"more after the place", "10 20 540 960 0 7\n"},
        {"far too long", std::string(10000, '1') + "\n"},
    };
    for (const auto& [what, text] : cases) {
        s.write("window", text);
        EXPECT_FALSE(kavren::app::readPlace(s / "window").has_value()) << what;
    }
    s.write("window", "# a comment first\n-5 7 540 960 1\n");
    EXPECT_TRUE(kavren::app::readPlace(s / "window").has_value());
}

// A window of the dummy driver asked for by name, as a window: real window calls, no display needed.
TEST(WindowFullscreen, GoingInAndOutKeepsTheWindowedPlace) {
    // SDL reads this variable when video starts, so it has to be set before the library object
    // below is made.
    ASSERT_EQ(setenv("SDL_VIDEODRIVER", "dummy", 1), 0);
    {
        kq::sdl::SdlLibrary sdl(kq::sdl::SdlLibrary::Video::Window);
        kq::sdl::Window::Options o;
        o.startHidden = true;
        o.vsync = false;
        kq::sdl::Window w(o);
        w.show(WindowPlace{30, 40, 400, 700, false});
        const WindowPlace before = w.place();
        EXPECT_EQ(before.width, 400);
        EXPECT_EQ(before.height, 700);
        w.toggleFullscreen();
        EXPECT_TRUE(w.fullscreen());
        // Same position and size with only the flag raised: if place() gave the display's size
        // here, a game closed in fullscreen would later come back to a window that large.
        WindowPlace during = before;
        during.fullscreen = true;
        EXPECT_TRUE(same(w.place(), during)) << "fullscreen remembers the window it came from: " << show(w.place());
        w.toggleFullscreen();
        EXPECT_FALSE(w.fullscreen());
        EXPECT_TRUE(same(w.place(), before)) << show(w.place());
    }
    // The environment belongs to the whole process, so later tests in the same run would otherwise
    // inherit the dummy driver.
    unsetenv("SDL_VIDEODRIVER");
}

// Through the real program in a window (the dummy driver, named). An older version kept the place in the progress
// file: it opens there once, the place moves to the state folder's file and its keys leave the progress file,
// the game's own keys untouched. From then on the file says where it opens, and wins over keys found again.
TEST(WindowMemory, TheProgramOpensWhereItWasLeftAndMovesAnOlderPlaceOutOfTheProgressFile) {
    Scratch s;
    const fs::path prefs = s.path() / "prefs.db";
    const fs::path state = s.path() / "state";
    const fs::path file = state / "kavren-quiz" / "window";
    kqtest::RecordingLog log;
    auto storeOldPlace = [&](int width, int height) {
        kq::SqliteStore store(prefs, log);
        store.set(kavren::app::oldWindowKeys::X, 20);
        store.set(kavren::app::oldWindowKeys::Y, 30);
        store.set(kavren::app::oldWindowKeys::Width, width);
        store.set(kavren::app::oldWindowKeys::Height, height);
        store.set(kavren::keys::Mon1, 17);
        store.set(kavren::keys::Score1, 5);
    };
    const fs::path shot = s.path() / "shot.png";
    auto opensAt = [&]() -> std::pair<int, int> {
        const auto r = runGame("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy XDG_STATE_HOME=" + shellQuote(state.string()),
                               "--frames 3 --screenshot " + shellQuote(shot.string()) + " --prefs " +
                                   shellQuote(prefs.string()));
        EXPECT_EQ(r.status, 0) << r.output;
        kq::sdl::SurfacePtr picture(IMG_Load(shot.c_str()));
        if (!picture) return {0, 0};
        return {picture->w, picture->h};
    };
    auto expectNoOldKeys = [&] {
        for (const char* key : {kavren::app::oldWindowKeys::X, kavren::app::oldWindowKeys::Y,
                                kavren::app::oldWindowKeys::Width, kavren::app::oldWindowKeys::Height}) {
            EXPECT_EQ(kqtest::rowsOf(prefs, key), 0) << key << " is still in the progress file";
        }
        EXPECT_EQ(kqtest::rowsOf(prefs, kavren::keys::Mon1), 1);
        kq::SqliteStore store(prefs, log);
        EXPECT_EQ(store.get(kavren::keys::Mon1), 17);
        EXPECT_EQ(store.get(kavren::keys::Score1), 5);
    };

    storeOldPlace(360, 640);
    EXPECT_EQ(opensAt(), (std::pair{360, 640}));
    expectNoOldKeys();
    const auto moved = kavren::app::readPlace(file);
    ASSERT_TRUE(moved.has_value());
    EXPECT_TRUE(same(*moved, WindowPlace{20, 30, 360, 640, false})) << show(*moved);

    ASSERT_EQ(kavren::app::writePlace(file, WindowPlace{10, 20, 400, 700, false}), "");
    storeOldPlace(360, 640);
    EXPECT_EQ(opensAt(), (std::pair{400, 700})) << "the file wins over keys found again";
    expectNoOldKeys();
    EXPECT_TRUE(log.lines.empty());
}

// On a phone-sized screen (Xvfb's, with no window manager: the usable area is the whole screen) the window never
// opens larger than the screen, on a first run or with a size remembered from a bigger one; the shape stays.
TEST(WindowOnAPhone, NeverOpensLargerThanTheScreen) {
    struct Case {
        const char* screen;
        int storedWidth;  // 0: a first run
        int storedHeight;
        int width;
        int height;
    };
    const Case cases[] = {
        {"360x720", 0, 0, 360, 640},    {"360x720", 1080, 1920, 360, 640}, {"360x720", 300, 800, 270, 720},
        {"720x1440", 0, 0, 540, 960},   {"720x1440", 1080, 1920, 720, 1280},
    };
    for (const Case& c : cases) {
        Scratch s;
        const std::string what = std::string(c.screen) + " after " + std::to_string(c.storedWidth) + "x" +
                                 std::to_string(c.storedHeight);
        const fs::path prefs = s.path() / "prefs.db";
        const fs::path state = s.path() / "state";
        if (c.storedWidth > 0) {
            const WindowPlace stored{0, 0, c.storedWidth, c.storedHeight, false};
            ASSERT_EQ(kavren::app::writePlace(state / "kavren-quiz" / "window", stored), "");
        }
        const fs::path shot = s.path() / "shot.png";
        const auto r = runGame("xvfb-run -a -s '-screen 0 " + std::string(c.screen) +
                                   "x24' env -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy XDG_STATE_HOME=" +
                                   shellQuote(state.string()) + " ASAN_OPTIONS=detect_leaks=0:abort_on_error=1",
                               "--ads none --frames 3 --screenshot " + shellQuote(shot.string()) + " --prefs " +
                                   shellQuote(prefs.string()));
        ASSERT_EQ(r.status, 0) << what << ": " << r.output;
        kq::sdl::SurfacePtr picture(IMG_Load(shot.c_str()));
        ASSERT_TRUE(picture) << what << ": " << IMG_GetError();
        EXPECT_EQ(picture->w, c.width) << what;
        EXPECT_EQ(picture->h, c.height) << what;
    }
}

// A real window (under Xvfb, where SDL picks its OpenGL renderer, which draws through the painter's canvas texture)
// shows what the headless renderer draws, within the golden screens' tolerance: the same seed, the same frames.
TEST(RealWindow, ShowsWhatTheHeadlessRendererDraws) {
    Scratch s;
    auto shotOf = [&](const std::string& name, const std::string& env, const std::string& mode) {
        const fs::path shot = s.path() / (name + ".png");
        const auto r = runGame(env + " XDG_STATE_HOME=" + shellQuote((s.path() / "state").string()),
                               mode + " --seed 5 --ads none --frames 60 --screenshot " + shellQuote(shot.string()) +
                                        " --prefs " + shellQuote((s.path() / (name + ".db")).string()));
        EXPECT_EQ(r.status, 0) << name << ": " << r.output;
        return kq::sdl::SurfacePtr(IMG_Load(shot.c_str()));
    };
    kq::sdl::SurfacePtr headless = shotOf("headless", "env SDL_AUDIODRIVER=dummy", "--headless");
    // The desktop's own libraries that a real window loads (the session bus, the GL driver) keep a few bytes to the
    // end, which a leak check under the sanitizers would blame on the game: that one is off for this run alone.
    kq::sdl::SurfacePtr window = shotOf("window",
                                        "xvfb-run -a -s '-screen 0 1280x1024x24' env -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy "
                                        "ASAN_OPTIONS=detect_leaks=0:abort_on_error=1",
                                        "");
    ASSERT_TRUE(headless) << IMG_GetError();
    ASSERT_TRUE(window) << IMG_GetError();
    ASSERT_EQ(window->w, headless->w);
    ASSERT_EQ(window->h, headless->h);
    kq::sdl::SurfacePtr a(SDL_ConvertSurfaceFormat(headless.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    kq::sdl::SurfacePtr b(SDL_ConvertSurfaceFormat(window.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    ASSERT_TRUE(a && b);
    int differing = 0;
    for (int y = 0; y < a->h; ++y) {
        for (int x = 0; x < a->w; ++x) {
            const Uint32 p = kq::sdl::pixelRow(a.get(), y)[x];
            const Uint32 q = kq::sdl::pixelRow(b.get(), y)[x];
            for (int shift : {16, 8, 0}) {
                const int d = static_cast<int>((p >> shift) & 0xFF) - static_cast<int>((q >> shift) & 0xFF);
                if (d > 24 || d < -24) {
                    ++differing;
                    break;
                }
            }
        }
    }
    EXPECT_LE(differing, a->w * a->h / 500) << differing << " pixels differ by more than 24 levels";
}

TEST(SoundDevice, RunsWithoutAWindowUseTheDummyDriverAndSayNothing) {
    Scratch s;
    // Removes the variable instead of setting it, so the choice of the dummy driver has to come
    // from the program.
    const auto r = runGame("env -u SDL_AUDIODRIVER",
                           "--headless --frames 5 --prefs " + shellQuote((s.path() / "p.db").string()));
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.output, "") << "the dummy driver opens without a word";
}

// A sound library that finds no device (its configuration made unreadable, so this holds on any machine): the
// player reads the game's one line, not the library's own complaints.
TEST(SoundDevice, AMissingDeviceInAWindowIsOurOneLine) {
    Scratch s;
    const auto r = runGame("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=alsa ALSA_CONFIG_PATH=" +
                               shellQuote((s.path() / "no-such.conf").string()) +
                               " XDG_STATE_HOME=" + shellQuote((s.path() / "state").string()),
                           "--frames 5 --prefs " + shellQuote((s.path() / "p.db").string()));
    EXPECT_EQ(r.status, 0) << r.output;
    ASSERT_EQ(r.lines().size(), 1u) << r.output;
    EXPECT_EQ(r.output.rfind("no sound device (", 0), 0u) << r.output;
}

}  // namespace
