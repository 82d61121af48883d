#include <gtest/gtest.h>

#include <SDL2/SDL_image.h>
#include <stdio.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/sdl/sdl_handles.h"
#include "platform/sdl/headless.h"  // the content folder and pixel helpers

namespace {

namespace fs = std::filesystem;

struct Outcome {
    int status = -1;
    std::string output;  // standard output and error together
};

// Runs the game binary with an environment prefix and arguments, as a player's shell would.
Outcome game(const std::string& env, const std::string& args) {
    const std::string cmd = env + " " + KQ_GAME_BINARY + " " + args + " 2>&1";
    Outcome r;
    FILE* p = popen(cmd.c_str(), "r");
    if (p == nullptr) return r;
    char buf[512];
    while (fgets(buf, sizeof buf, p) != nullptr) r.output += buf;
    const int raw = pclose(p);
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return r;
}

std::string quoted(const fs::path& p) { return "'" + p.string() + "'"; }

// A content folder with a scene file and the bundled pictures, sounds and fonts beside it (fonts linked by the
// folder itself).
struct Content : kqtest::ContentFolder {
    explicit Content(const std::string& sceneText) {
        fs::create_directories(*this / "scenes");
        std::ofstream(*this / "scenes/main.yaml") << sceneText;
        for (const char* sub : {"pictures", "sounds"}) fs::create_directory_symlink(fs::path(KQ_BUNDLED_DATA) / sub, *this / sub);
    }
    std::string args() const { return "--data " + quoted(path()) + " --prefs " + quoted(path() / "prefs.db"); }
};

std::string readFile(const fs::path& p) {
    std::ifstream in(p);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

kq::sdl::SurfacePtr loadPng(const fs::path& p) {
    kq::sdl::SurfacePtr raw(IMG_Load(p.c_str()));
    if (!raw) return nullptr;
    return kq::sdl::SurfacePtr(SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_ARGB8888, 0));
}

kqtest::Rgba pixel(SDL_Surface* s, int x, int y) { return kqtest::pixelAt(s, x, y); }

// The showcase screen, run headless to the middle of its dissolve and past it. The shots stay in the build's
// screenshots folder for people to look at.
TEST(Launch, HeadlessRunsDrawTheScreenAndWriteScreenshots) {
    Content c(readFile(fs::path(KQ_TEST_FIXTURES) / "app/showcase/scenes/main.yaml"));
    fs::create_directories(KQ_SCREENSHOT_DIR);
    const fs::path done = fs::path(KQ_SCREENSHOT_DIR) / "showcase.png";
    const fs::path midway = fs::path(KQ_SCREENSHOT_DIR) / "showcase-dissolving.png";
    for (const auto& [frames, file] : {std::pair{60, done}, std::pair{20, midway}}) {
        fs::remove(file);
        const Outcome r = game("SDL_AUDIODRIVER=dummy", "--headless --frames " + std::to_string(frames) + " --screenshot " +
                                                         quoted(file) + " " + c.args());
        ASSERT_EQ(r.status, 0) << r.output;
    }
    kq::sdl::SurfacePtr shot = loadPng(done);
    kq::sdl::SurfacePtr mid = loadPng(midway);
    ASSERT_TRUE(shot && mid);
    ASSERT_EQ(shot->w, 540);
    ASSERT_EQ(shot->h, 960);
    // Answer 0's left end (reference x 140, y 715): the button's tint, a rounded end, the background past it.
    EXPECT_TRUE(kqtest::near(pixel(shot.get(), 80, 602), {59, 52, 134, 255}, 6)) << pixel(shot.get(), 80, 602);
    const auto corner = pixel(shot.get(), 46, 567);
    EXPECT_FALSE(kqtest::near(corner, {59, 52, 134, 255}, 6)) << "square corner: " << corner;
    // The disabled answer is faded: neither the enabled tint nor the background alone.
    const auto disabled = pixel(shot.get(), 80, 872);
    EXPECT_FALSE(kqtest::near(disabled, {59, 52, 134, 255}, 6)) << disabled;
    // Midway the menu picture still covers a good part of the screen; afterwards none of it.
    int differing = 0;
    for (int y = 0; y < 960; y += 4) {
        for (int x = 0; x < 540; x += 4) differing += kqtest::near(pixel(shot.get(), x, y), pixel(mid.get(), x, y), 10) ? 0 : 1;
    }
    EXPECT_GT(differing, 135 * 240 / 5);
    EXPECT_LT(differing, 135 * 240 * 4 / 5);
}

TEST(Launch, CheckDecodesEveryFileAndNamesTheOneThatFails) {
    const std::string scene = R"(objects:
  - name: Canvas
    rect: {stretch: true}
    components:
      - {type: Image, sprite: pictures/ui/coin.png}
      - {type: Label, text: "Kavren", font: fonts/Roboto-Bold.ttf}
)";
    {
        Content c(scene);
        const Outcome ok = game("", "--check " + c.args());
        EXPECT_EQ(ok.status, 0) << ok.output;
        EXPECT_NE(ok.output.find("content ok"), std::string::npos) << ok.output;
    }
    Content c(scene);
    fs::remove(c / "fonts");  // the link to the bundled fonts: this folder gets fonts of its own
    fs::create_directories(c / "fonts");
    fs::copy_file(fs::path(KQ_BUNDLED_DATA) / "fonts/Roboto-Regular.ttf", c / "fonts/Roboto-Regular.ttf");
    std::ofstream(c / "fonts/Roboto-Bold.ttf") << "not a font, though it is there";
    const Outcome bad = game("", "--check " + c.args());
    EXPECT_EQ(bad.status, 2) << bad.output;
    EXPECT_NE(bad.output.find("fonts/Roboto-Bold.ttf"), std::string::npos) << bad.output;
}

// The shipped menu picture cut off before its end: another decoder would show it with a grey bottom, the game
// shows nothing of it, so the check refuses it.
TEST(Launch, CheckRefusesAJpegCutShort) {
    Content c(R"(objects:
  - name: Canvas
    rect: {stretch: true}
    components:
      - {type: Image, sprite: art/menu.jpg}
)");
    const std::string whole = readFile(fs::path(KQ_BUNDLED_DATA) / "pictures/ui/menu_bg.jpg");
    ASSERT_GT(whole.size(), 1000u);
    fs::create_directories(c / "art");
    std::ofstream(c / "art/menu.jpg", std::ios::binary) << whole.substr(0, whole.size() * 9 / 10);
    const Outcome bad = game("", "--check " + c.args());
    EXPECT_EQ(bad.status, 2) << bad.output;
    EXPECT_EQ(bad.output.rfind("art/menu.jpg:", 0), 0u) << bad.output;
}

TEST(Launch, AWindowThatCannotOpenIsAClearMessageAndStatusOne) {
    Content c("objects: []\n");
    const Outcome noDriver = game("SDL_VIDEODRIVER=no-such-driver", "--frames 1 " + c.args());
    EXPECT_EQ(noDriver.status, 1) << noDriver.output;
    EXPECT_NE(noDriver.output.find("cannot start the display"), std::string::npos) << noDriver.output;
    const Outcome noDisplay = game("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER", "--frames 1 " + c.args());
    EXPECT_EQ(noDisplay.status, 1) << noDisplay.output;
    EXPECT_NE(noDisplay.output.find("--headless"), std::string::npos) << "the message says what to do: " << noDisplay.output;
}

}  // namespace
