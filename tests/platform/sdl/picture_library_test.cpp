#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "headless.h"
#include "platform/sdl/picture_file.h"
#include "platform/sdl/resample.h"

namespace {

using kqtest::Headless;
using kqtest::near;
using kqtest::pixelAt;
using kqtest::Rgba;

constexpr kq::Color kNavy{0.1f, 0.1f, 0.3f, 1};
constexpr Rgba kNavyPx{26, 26, 77, 255};

// Gradients in red and green, and blocks in blue: smooth areas and hard edges, every channel telling apart.
std::uint32_t testPaint(int x, int y, int w, int h) {
    const auto r = static_cast<std::uint32_t>(255 * x / w);
    const auto g = static_cast<std::uint32_t>(255 * y / h);
    const std::uint32_t b = ((x * 6 / w) + (y * 10 / h)) % 2 == 0 ? 40u : 210u;
    return (r << 16) | (g << 8) | b;
}

// A full-screen picture over a background, on the software renderer.
kq::Object& fullScreen(Headless& h, const std::string& name, const std::string& sprite) {
    auto& o = h.world.object(name);
    o.layout.anchorMin = {0, 0};
    o.layout.anchorMax = {1, 1};
    o.layout.size = {0, 0};
    o.add<kq::Image>().setSprite(h.world.scene->assets().sprite(sprite));
    return o;
}

struct Difference {
    double mean = 0;
    int worst = 0;
};

Difference compare(SDL_Surface* a, SDL_Surface* b) {
    Difference d;
    long sum = 0;
    for (int y = 0; y < a->h; ++y) {
        for (int x = 0; x < a->w; ++x) {
            const Rgba p = pixelAt(a, x, y);
            const Rgba q = pixelAt(b, x, y);
            for (int e : {std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)}) {
                sum += e;
                d.worst = std::max(d.worst, e);
            }
        }
    }
    d.mean = static_cast<double>(sum) / (3.0 * a->w * a->h);
    return d;
}

TEST(JpegScale, TheSmallestScaledSizeThatStillCoversTheDrawnSize) {
    struct Case {
        int fullW, fullH, w, h, expected;
    };
    for (const Case& c : {Case{1080, 1920, 540, 960, 2}, Case{1080, 1920, 541, 960, 1}, Case{1080, 1920, 540, 961, 1},
                          Case{1080, 1920, 270, 480, 4}, Case{1080, 1920, 135, 240, 8}, Case{1080, 1920, 20, 20, 8},
                          Case{1080, 1920, 2160, 3840, 1}, Case{1081, 1921, 541, 961, 2}, Case{7, 7, 1, 1, 8}}) {
        EXPECT_EQ(kq::sdl::jpegScaleFor(c.fullW, c.fullH, c.w, c.h), c.expected)
            << c.fullW << "x" << c.fullH << " drawn at " << c.w << "x" << c.h;
    }
}

// A JPEG decoded straight at a smaller scale, then fitted, looks like the picture decoded whole and resampled:
// on the screen and as the pixels a dissolve gets.
// Decoded at exactly the drawn size, the scaled picture is the whole one averaged, near enough (an eighth, against
// three halvings each rounded to whole levels, a little less near); resampled afterwards by a little, hard edges
// land a fraction of a pixel apart.
struct Sized {
    const char* name;
    int w, h;
    double mean;  // the most allowed on average over every channel of every pixel
    int worst;
};

class ScaledJpeg : public ::testing::TestWithParam<Sized> {};

TEST_P(ScaledJpeg, LooksLikeTheWholePictureResampled) {
    const Sized s = GetParam();
    Headless h;  // 216 × 384: a full-screen picture is drawn at exactly that
    kqtest::writeJpeg(h.folder / "pictures/bg.jpg", s.w, s.h, [&](int x, int y) { return testPaint(x, y, s.w, s.h); });
    fullScreen(h, "bg", "pictures/bg.jpg");
    auto shot = h.frame();
    ASSERT_TRUE(shot);

    kq::sdl::SurfacePtr loaded(IMG_Load((h.folder / "pictures/bg.jpg").c_str()));
    ASSERT_TRUE(loaded);
    kq::sdl::SurfacePtr whole(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    kq::sdl::SurfacePtr expected = kq::sdl::resample(whole.get(), shot->w, shot->h);
    ASSERT_TRUE(expected);
    const Difference onScreen = compare(shot.get(), expected.get());
    EXPECT_LE(onScreen.mean, s.mean) << s.name;
    EXPECT_LE(onScreen.worst, s.worst) << s.name;

    const auto* sprite = h.world.scene->assets().sprite("pictures/bg.jpg");
    kq::sdl::SurfacePtr pixels = h.painter.pictures().framedPixels(*sprite, shot->w, shot->h, {});
    ASSERT_TRUE(pixels);
    ASSERT_EQ(pixels->w, shot->w);
    ASSERT_EQ(pixels->h, shot->h);
    const Difference copied = compare(pixels.get(), shot.get());
    EXPECT_EQ(copied.worst, 0) << "the drawn copy and the dissolve's copy differ, " << s.name;
    EXPECT_TRUE(h.world.log.lines.empty());
}

// libjpeg's plain reduced-size IDCTs (the browser's build has no SIMD) round a little apart from its SIMD ones:
// a quarter gets the room of an eighth.
INSTANTIATE_TEST_SUITE_P(Sizes, ScaledJpeg,
                         ::testing::Values(Sized{"ExactlyHalf", 432, 768, 0.5, 6}, Sized{"ExactlyAQuarter", 864, 1536, 0.6, 6},
                                           Sized{"AnEighth", 1728, 3072, 0.6, 6}, Sized{"HalfThenResampled", 500, 900, 1.0, 40},
                                           Sized{"WholeThenResampled", 300, 500, 0.5, 6}, Sized{"ItsOwnSize", 216, 384, 0.5, 6},
                                           Sized{"Grown", 120, 200, 0.5, 6}, Sized{"OddSize", 433, 771, 1.5, 96}),
                         [](const auto& p) { return std::string(p.param.name); });

// While its size changes, a picture is drawn from one texture scaled: decoded at the scale that still covers the
// size asked for, and again, bigger, once a bigger size is asked for, so it never looks blurred.
TEST(JpegTexture, ForChangingSizesIsNeverSmallerThanAskedFor) {
    Headless h;
    kqtest::writeJpeg(h.folder / "pictures/bg.jpg", 864, 1536, [](int x, int y) { return testPaint(x, y, 864, 1536); });
    const auto* sprite = h.world.scene->assets().sprite("pictures/bg.jpg");
    auto& pictures = h.painter.pictures();
    struct Ask {
        int w, h;
        int expectW, expectH;
    };
    for (const Ask& a : {Ask{20, 40, 108, 192}, Ask{100, 150, 108, 192}, Ask{200, 300, 216, 384}, Ask{50, 50, 216, 384},
                         Ask{500, 200, 864, 1536}, Ask{2000, 2000, 864, 1536}}) {
        SDL_Texture* t = pictures.texture(*sprite, a.w, a.h);
        ASSERT_NE(t, nullptr);
        int tw = 0;
        int th = 0;
        SDL_QueryTexture(t, nullptr, nullptr, &tw, &th);
        EXPECT_EQ(tw, a.expectW) << "asked for " << a.w << "x" << a.h;
        EXPECT_EQ(th, a.expectH) << "asked for " << a.w << "x" << a.h;
    }
}

// Damage found in the header, in the middle of the picture or only at its very end: logged once, never drawn
// (not even with a grey bottom), and what it would have covered shows from the first frame on.
struct Damage {
    const char* name;
    void (*apply)(std::string& bytes);
};

class DamagedJpeg : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedJpeg, IsLoggedOnceAndDrawnAsNothing) {
    const Damage d = GetParam();
    Headless h;
    const auto file = h.folder / "pictures/bg.jpg";
    kqtest::writeJpeg(file, 432, 768, [](int x, int y) { return testPaint(x, y, 432, 768); });
    std::string bytes;
    {
        std::ifstream in(file, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    d.apply(bytes);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;

    h.background(kNavy);
    fullScreen(h, "bg", "pictures/bg.jpg");
    for (int i = 0; i < 3; ++i) {
        auto shot = h.frame();
        for (auto [x, y] : {std::pair{108, 20}, std::pair{108, 200}, std::pair{108, 370}}) {
            EXPECT_TRUE(near(pixelAt(shot.get(), x, y), kNavyPx)) << d.name << ", frame " << i << " at " << x << "," << y;
        }
    }
    ASSERT_EQ(h.world.log.lines.size(), 1u) << d.name;
    EXPECT_NE(h.world.log.lines[0].find("pictures/bg.jpg"), std::string::npos) << h.world.log.lines[0];
}

std::size_t scanStart(const std::string& b) { return b.find("\xFF\xDA"); }

INSTANTIATE_TEST_SUITE_P(
    Damages, DamagedJpeg,
    ::testing::Values(Damage{"CutInTheHeader", [](std::string& b) { b.resize(scanStart(b) / 2); }},
                      Damage{"CutJustAfterTheScanStarts", [](std::string& b) { b.resize(scanStart(b) + 40); }},
                      Damage{"CutHalfWay", [](std::string& b) { b.resize(b.size() / 2); }},
                      Damage{"NoEndMarker", [](std::string& b) { b.resize(b.size() - 2); }},
                      Damage{"MarkersInTheMiddleOfThePicture",
                             [](std::string& b) { b.replace(b.size() / 2, 8, "\xFF\xD9\xFF\xD9\xFF\xD9\xFF\xD9"); }},
                      Damage{"Empty", [](std::string& b) { b.clear(); }}),
    [](const auto& p) { return std::string(p.param.name); });

// The copies of pictures that leave the screen go: a full-screen one and a menu card at once, an icon after a
// while. Shown again, each is made again and looks as it did.
TEST(PictureMemory, CopiesOffScreenAreLetGoAndComeBackTheSame) {
    Headless h(540, 960);
    kqtest::writeJpeg(h.folder / "pictures/a.jpg", 1080, 1920, [](int x, int y) { return testPaint(x, y, 1080, 1920); });
    kqtest::writeJpeg(h.folder / "pictures/b.jpg", 1080, 1920, [](int x, int y) { return testPaint(1079 - x, y, 1080, 1920); });
    kqtest::writePng(h.folder / "pictures/icon.png", 64, 64, [](int x, int y) {
        return (x - 32) * (x - 32) + (y - 32) * (y - 32) < 900 ? 0xFFE0A020u : 0x00000000u;
    });
    auto& a = fullScreen(h, "a", "pictures/a.jpg");
    kqtest::writePng(h.folder / "pictures/card.png", 432, 180, [](int x, int y) { return 0xFF000000u | testPaint(x, y, 432, 180); });
    auto& icon = h.box("icon", {540, 960}, {200, 200}, {1, 1, 1, 1});
    icon.get<kq::Image>()->setSprite(h.world.scene->assets().sprite("pictures/icon.png"));
    auto& card = h.box("card", {540, 400}, {864, 360}, {1, 1, 1, 1});
    card.get<kq::Image>()->setSprite(h.world.scene->assets().sprite("pictures/card.png"));
    auto& b = fullScreen(h, "b", "pictures/b.jpg");
    b.hide();

    const std::size_t screenBytes = 540u * 960u * 4u;
    auto& pictures = h.painter.pictures();
    auto before = h.frame();
    EXPECT_EQ(pictures.fittedCount(), 3u);

    a.hide();
    icon.hide();
    card.hide();
    b.show();
    h.frame();
    EXPECT_EQ(pictures.fittedCount(), 2u) << "the background and the card that left go at once, the icon stays a while";
    EXPECT_LT(pictures.bytesHeld(), screenBytes + 100'000u);
    for (int i = 0; i < 150; ++i) h.frame();
    EXPECT_EQ(pictures.fittedCount(), 1u) << "the icon is let go in the end";
    EXPECT_EQ(pictures.bytesHeld(), screenBytes);

    b.hide();
    a.show();
    icon.show();
    card.show();
    auto after = h.frame();
    EXPECT_EQ(compare(before.get(), after.get()).worst, 0) << "the pictures come back as they were";
    EXPECT_TRUE(h.world.log.lines.empty());
}

}  // namespace

namespace {

// In the game, a picture that claims to be huge is refused from its header: one log line, nothing drawn, what it
// would have covered shows, and memory stays as it was.
TEST(PictureSizeLimit, AHugeClaimIsLoggedOnceAndDrawnAsNothing) {
    Headless h;
    kqtest::writeClaimingPng(h.folder / "pictures/huge.png", 30000, 30000);
    h.background(kNavy);
    fullScreen(h, "huge", "pictures/huge.png");
    for (int i = 0; i < 3; ++i) {
        auto shot = h.frame();
        EXPECT_TRUE(near(pixelAt(shot.get(), 108, 192), kNavyPx)) << "frame " << i;
    }
    ASSERT_EQ(h.world.log.lines.size(), 1u);
    EXPECT_NE(h.world.log.lines[0].find("pictures/huge.png"), std::string::npos) << h.world.log.lines[0];
    EXPECT_NE(h.world.log.lines[0].find("30000x30000"), std::string::npos) << h.world.log.lines[0];
    EXPECT_EQ(h.painter.pictures().bytesHeld(), 0u);
}

}  // namespace
