#include <gtest/gtest.h>

#include <SDL2/SDL_image.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/program_run.h"
#include "platform/sdl/sdl_handles.h"
#include "support/content_folder.h"
#include "platform/sdl/headless.h"  // the content folder and pixel helpers

namespace {

namespace fs = std::filesystem;

using Outcome = kqtest::ProgramRun;

Outcome game(const std::string& env, const std::string& args) { return kqtest::runGame(env, args); }

std::string quoted(const fs::path& p) { return kqtest::shellQuote(p.string()); }

// A content folder with a scene file and the bundled pictures, sounds and fonts beside it (fonts linked by the
// folder itself).
struct Content : kqtest::ContentFolder {
    explicit Content(const std::string& sceneText) {
        write("scenes/main.yaml", sceneText);
        // Copies, not links: a link out of the content folder is refused like any path that leaves it.
        for (const char* sub : {"pictures", "sounds"}) fs::copy(fs::path(KQ_BUNDLED_DATA) / sub, *this / sub, fs::copy_options::recursive);
    }
    std::string args() const { return "--data " + quoted(path()) + " --prefs " + quoted(path() / "prefs.db"); }
};

kq::sdl::SurfacePtr loadPng(const fs::path& p) {
    kq::sdl::SurfacePtr raw(IMG_Load(p.c_str()));
    if (!raw) return nullptr;
    return kq::sdl::SurfacePtr(SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_ARGB8888, 0));
}

kqtest::Rgba pixel(SDL_Surface* s, int x, int y) { return kqtest::pixelAt(s, x, y); }

// The showcase screen, run headless to the middle of its dissolve and past it. The shots stay in the build's
// screenshots folder for people to look at.
TEST(Launch, HeadlessRunsDrawTheScreenAndWriteScreenshots) {
    Content c(kqtest::readFile(fs::path(KQ_TEST_FIXTURES) / "app/showcase/scenes/main.yaml"));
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
    const std::string whole = kqtest::readFile(fs::path(KQ_BUNDLED_DATA) / "pictures/ui/menu_bg.jpg");
    ASSERT_GT(whole.size(), 1000u);
    fs::create_directories(c / "art");
    std::ofstream(c / "art/menu.jpg", std::ios::binary) << whole.substr(0, whole.size() * 9 / 10);
    const Outcome bad = game("", "--check " + c.args());
    EXPECT_EQ(bad.status, 2) << bad.output;
    EXPECT_EQ(bad.output.rfind("scenes/main.yaml:5: expected a picture the game can decode, found \"art/menu.jpg\" (", 0), 0u)
        << bad.output;
}

// A file that is there but will not decode is told at the line that names it, like any other content error (the
// decoder's own words follow in brackets, and vary with its version).
TEST(Launch, CheckNamesTheLineThatPointsAtAnAssetThatWillNotDecode) {
    const std::string png = kqtest::readFile(fs::path(KQ_BUNDLED_DATA) / "pictures/ui/coin.png");
    ASSERT_GT(png.size(), 200u);
    struct Case {
        const char* name;
        const char* sprite;
        const char* font;
        const char* file;  // written with `bytes`
        std::string bytes;
        const char* message;
    };
    const Case cases[] = {
        {"not a picture", "art/x.png", "fonts/Roboto-Bold.ttf", "art/x.png", "just words",
         "scenes/main.yaml:5: expected a picture the game can decode, found \"art/x.png\" ("},
        {"a PNG cut short", "art/x.png", "fonts/Roboto-Bold.ttf", "art/x.png", png.substr(0, png.size() / 2),
         "scenes/main.yaml:5: expected a picture the game can decode, found \"art/x.png\" ("},
        {"a JPEG with nothing after its header", "art/x.jpg", "fonts/Roboto-Bold.ttf", "art/x.jpg",
         std::string("\xFF\xD8\xFF\xE0\x00\x10JFIF\x00", 11) + std::string(40, '\x11'),
         "scenes/main.yaml:5: expected a picture the game can decode, found \"art/x.jpg\" ("},
        {"not a font", "pictures/ui/coin.png", "fonts/Bad.ttf", "fonts/Bad.ttf", "just words",
         "scenes/main.yaml:6: expected a font the game can open, found \"fonts/Bad.ttf\" ("},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        Content c(std::string("objects:\n  - name: Canvas\n    rect: {stretch: true}\n    components:\n") +
                  "      - {type: Image, sprite: " + k.sprite + "}\n" +
                  "      - {type: Label, text: \"Kavren\", font: " + k.font + "}\n");
        fs::create_directories((c / k.file).parent_path());
        std::ofstream(c / k.file, std::ios::binary) << k.bytes;
        const Outcome bad = game("", "--check " + c.args());
        EXPECT_EQ(bad.status, 2) << bad.output;
        // Standard error may hold a decoder's own complaint before it; the game's line comes last.
        const std::string line = bad.output.substr(bad.output.rfind('\n', bad.output.size() - 2) + 1);
        EXPECT_EQ(line.rfind(k.message, 0), 0u) << bad.output;
    }
}

// The scene file itself is held to the same rules: a directory or a FIFO in its place is bad content, at once.
TEST(Launch, CheckRefusesASceneFileThatIsNoRegularFile) {
    for (const bool pipe : {false, true}) {
        Content c("objects: []\n");
        fs::remove(c / "scenes/main.yaml");
        if (pipe) {
            ASSERT_EQ(::mkfifo((c / "scenes/main.yaml").c_str(), 0600), 0);
        } else {
            fs::create_directory(c / "scenes/main.yaml");
        }
        const Outcome bad = game("timeout 20", "--check " + c.args());
        EXPECT_EQ(bad.status, 2) << bad.output;
        EXPECT_EQ(bad.output, std::string("scenes/main.yaml:0: expected a regular file, found \"scenes/main.yaml\" (") +
                                  (pipe ? "a FIFO" : "a directory") + ")\n");
    }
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
