/*
 * Renders shipped screens in a headless window and compares them pixel by pixel with stored
 * pictures. A test pairs a Screen with a Language: the language code goes into the store, the
 * scene begins, the screen's reach function presses buttons and advances time, and the painter
 * draws the result once. The pixels read back are then either saved as the new expected picture or
 * counted against it by differing, which also paints a picture of the differences.
 */
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "content/keys.h"
#include "platform/sdl/scene_painter.h"
#include "platform/sdl/sdl_library.h"
#include "platform/sdl/window.h"
#include "modes/victory_game.h"
#include "quiz/kavren_game.h"
#include "support/shipped_scene.h"

// The shipped screens as a player sees them, in both languages, against pictures of how they should look
// (tests/golden/*.png; tests/golden/README.md says how to make them again).

namespace {

namespace fs = std::filesystem;
using kqtest::ShippedScene;

// Small enough to keep in the repository, big enough to show every label and picture.
constexpr int kWidth = 270;
constexpr int kHeight = 480;
// A pixel differs when one channel is off by more than this; a screen differs when more than this share of its
// pixels do. Scaling and font rasterising may move an edge by a level or two, never a whole label.
constexpr int kChannelTolerance = 24;
constexpr double kMostDifferingShare = 0.002;

// The name is part of both the picture's file name and the test's name, so keep it to letters,
// digits and underscores. reach gets a scene that has already begun; it returns void because the
// ASSERT macros used inside need that.
struct Screen {
    const char* name;
    void (*reach)(ShippedScene& s);
};

void toPictureQuestion(ShippedScene& s) {
    s.press("Canvas/MainMenu/PictureMode");
    s.w.scene->advance(1.5);
    s.press("Canvas/PictureQuiz/Menu/PlayButton");
    s.w.scene->advance(1.5);
}

const Screen kScreens[] = {
    {"MainMenu", [](ShippedScene& s) { s.w.scene->advance(1.0); }},
    {"PictureQuestion", toPictureQuestion},
    {"LosePanel",
     [](ShippedScene& s) {
         toPictureQuestion(s);
         const auto& game = s.component<kavren::KavrenGame>("Canvas/PictureQuiz");
         ASSERT_TRUE(game.currentQ != nullptr || game.currentQRus != nullptr) << "a question is up";
         const std::string right = game.currentQ != nullptr ? game.currentQ->answers[0] : game.currentQRus->answersRus[0];
         // The bank keeps the right answer at index 0, while the button showing it can be any of
         // the four. The loop presses the first button with another text: if Answer0 shows the
         // right one, Answer1 is pressed.
         for (int i = 0; i < 4; ++i) {
             const std::string answer = "Canvas/PictureQuiz/Game/Answers/Answer" + std::to_string(i);
             if (s.text(answer + "/Label") == right) continue;
             s.press(answer);
             break;
         }
         s.w.scene->advance(2.5);
         ASSERT_TRUE(s.at("Canvas/LosePanel").shownInTree()) << "a wrong answer shows the lose panel";
     }},
    {"Ranks",
     [](ShippedScene& s) {
         s.press("Canvas/MainMenu/RanksButton");
         s.w.scene->advance(1.5);
     }},
    {"ExtraModes",
     [](ShippedScene& s) {
         s.press("Canvas/MainMenu/ModesButton");
         s.w.scene->advance(1.5);
     }},
    {"ExtraModesLose",
     [](ShippedScene& s) {
         s.press("Canvas/MainMenu/ModesButton");
         s.w.scene->advance(1.5);
         s.press("Canvas/ExtraModes/CanMenu/TestButton");
         s.w.scene->advance(1.5);
         const auto& game = s.component<kavren::VictoryGame>("Canvas/ExtraModes");
         // The same choice as for LosePanel, but read through the component's own arrays, so
         // QuestionAnswer and butts must share one index order.
         for (std::size_t i = 0; i < 4; ++i) {
             if (game.QuestionAnswer[i]->text() == game.currentQ->answersTest[0]) continue;
             s.press(game.butts[i]->object().path());
             break;
         }
         s.w.scene->advance(2.5);
         ASSERT_TRUE(s.at("Canvas/ExtraModes/CanLose").shownInTree()) << "a wrong answer shows the lose panel";
     }},
};

struct Language {
    const char* name;
    int stored;
};
const Language kLanguages[] = {{"en", 0}, {"ru", 1}};

using Param = std::tuple<Screen, Language>;

class GoldenScreen : public ::testing::TestWithParam<Param> {};

// Pixels of the same size that differ beyond the tolerance, painted red on a dimmed copy of the expected screen.
int differing(SDL_Surface* actual, SDL_Surface* expected, SDL_Surface* diff) {
    int n = 0;
    for (int y = 0; y < actual->h; ++y) {
        const Uint32* a = kq::sdl::pixelRow(actual, y);
        const Uint32* e = kq::sdl::pixelRow(expected, y);
        Uint32* d = kq::sdl::pixelRow(diff, y);
        for (int x = 0; x < actual->w; ++x) {
            int worst = 0;
            // Compares the three low bytes of a pixel; the top byte is left out.
            for (int shift : {0, 8, 16}) {
                worst = std::max(worst, std::abs(static_cast<int>((a[x] >> shift) & 0xFF) - static_cast<int>((e[x] >> shift) & 0xFF)));
            }
            // The largest of the three differences decides: 24 still passes, 25 counts as off.
            const bool off = worst > kChannelTolerance;
            n += off ? 1 : 0;
            // Shifting right by two quarters each channel, and the mask drops the bits that slid
            // in from the channel above: 0xFF0300 becomes 0x3FC0C0, then 0x3F0000.
            d[x] = off ? 0xFFFF0000u : 0xFF000000u | ((e[x] >> 2) & 0x3F3F3Fu);
        }
    }
    return n;
}

TEST_P(GoldenScreen, LooksAsItShould) {
    const auto& [screen, language] = GetParam();
    const std::string name = std::string(screen.name) + "_" + language.name;
    // Declared before the window so that it is destroyed after it.
    kq::sdl::SdlLibrary sdl(kq::sdl::SdlLibrary::Video::Headless);
    kq::sdl::Window::Options wo;
    wo.width = kWidth;
    wo.height = kHeight;
    wo.headless = true;
    kq::sdl::Window window(wo);
    ShippedScene s;
    // Has to precede begin, because the stored language is applied when the scene starts.
    s.w.store.preset(kavren::keys::Language, language.stored);
    s.begin();
    screen.reach(s);
    kq::sdl::ScenePainter painter(window.renderer(), *s.w.scene, s.w.log);
    painter.draw(*s.w.scene, window.pixelWidth(), window.pixelHeight());
    kq::sdl::SurfacePtr actual = window.readPixels();
    ASSERT_TRUE(actual);

    const fs::path golden = fs::path(KQ_TEST_FIXTURES) / "golden" / (name + ".png");
    // Only the exact value 1 rewrites the picture; such a run ends here without comparing.
    if (const char* update = std::getenv("KQ_UPDATE_GOLDEN"); update != nullptr && std::string(update) == "1") {
        ASSERT_EQ(IMG_SavePNG(actual.get(), golden.c_str()), 0) << IMG_GetError();
        return;
    }
    kq::sdl::SurfacePtr loaded(IMG_Load(golden.c_str()));
    ASSERT_TRUE(loaded) << golden << " is missing; make it with KQ_UPDATE_GOLDEN=1 (see tests/golden/README.md)";
    // Brought to the format of the pixels read back, so that the same shifts pick the same
    // channels in both.
    kq::sdl::SurfacePtr expected(SDL_ConvertSurfaceFormat(loaded.get(), actual->format->format, 0));
    ASSERT_TRUE(expected);
    // differing walks the surfaces by the actual width and height, so the sizes must agree before
    // it runs.
    ASSERT_EQ(expected->w, actual->w);
    ASSERT_EQ(expected->h, actual->h);
    kq::sdl::SurfacePtr diff = kq::sdl::makeSurface(actual->w, actual->h);
    ASSERT_TRUE(diff);
    const int off = differing(actual.get(), expected.get(), diff.get());
    // 270 * 480 * 0.002 is 259.2, cut to 259: a screen with 259 differing pixels passes, one with
    // 260 fails.
    const int most = static_cast<int>(kMostDifferingShare * kWidth * kHeight);
    if (off > most) {
        // Beside the test's output, for a person to look at.
        const fs::path out = fs::current_path() / "golden-out";
        fs::create_directories(out);
        IMG_SavePNG(actual.get(), (out / (name + ".actual.png")).c_str());
        IMG_SavePNG(diff.get(), (out / (name + ".diff.png")).c_str());
        FAIL() << name << ": " << off << " pixels differ (at most " << most << "); see " << (out / (name + ".actual.png"))
               << " and " << (out / (name + ".diff.png"));
    }
    // A logged line containing "cannot" fails the test even when the picture matches.
    for (const auto& line : s.w.log.lines) EXPECT_EQ(line.find("cannot"), std::string::npos) << line;
}

INSTANTIATE_TEST_SUITE_P(Shipped, GoldenScreen, ::testing::Combine(::testing::ValuesIn(kScreens), ::testing::ValuesIn(kLanguages)),
                         [](const auto& p) {
                             // Gives names such as LosePanel_ru, matching the picture
                             // LosePanel_ru.png. Six screens in two languages make twelve tests.
                             return std::string(std::get<0>(p.param).name) + "_" + std::get<1>(p.param).name;
                         });

}  // namespace
