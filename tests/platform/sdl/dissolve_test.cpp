#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "headless.h"
#include "platform/button.h"

namespace {

using kqtest::Headless;
using kqtest::near;
using kqtest::pixelAt;
using kqtest::Rgba;

// A dissolve of the scene's assets: red-edged, its noise eight cells across.
const kq::Material& dissolve(Headless& h, float duration, kq::Material::Kind kind = kq::Material::Kind::Dissolve) {
    kq::Material m;
    m.name = "diss";
    m.kind = kind;
    m.duration = duration;
    m.edge = {1, 0, 0, 1};
    m.noiseScale = 8;
    return h.world.scene->assets().addMaterial(m);
}

struct Shares {
    double image = 0;  // of the image's own pixels: still showing its colour
    double glow = 0;   // taken by the edge colour (or a blend towards it)
    double gone = 0;   // showing the background
};

struct Stage {
    const char* name;
    kq::Material::Kind kind;
    double progress;
    double minImage, maxImage;
    bool glows;
};

class Dissolve : public ::testing::TestWithParam<Stage> {};

TEST_P(Dissolve, EatsTheImageOverNoiseWithAGlowingEdge) {
    const Stage st = GetParam();
    Headless h;
    h.background({0, 0, 0, 1});  // black behind a blue image; the edge glows red
    auto& o = h.box("menu", {540, 960}, {800, 1200}, {0, 0, 1, 1});
    const kq::Material& mat = dissolve(h, 1.0f, st.kind);
    o.get<kq::Image>()->setMaterial(&mat);
    h.world.scene->advance(st.progress);
    ASSERT_NEAR(o.get<kq::Image>()->materialProgress(), st.progress, 1e-6);
    auto shot = h.drawn();

    const auto [x0, y1] = h.at({140, 360});
    const auto [x1, y0] = h.at({940, 1560});
    Shares s;
    int total = 0;
    for (int y = y0 + 1; y < y1 - 1; ++y) {
        for (int x = x0 + 1; x < x1 - 1; ++x) {
            const Rgba p = pixelAt(shot.get(), x, y);
            ++total;
            if (near(p, {0, 0, 255, 255}, 8)) {
                s.image += 1;
            } else if (p.r > 8) {
                s.glow += 1;
            } else if (near(p, {0, 0, 0, 255}, 8)) {
                s.gone += 1;
            }
        }
    }
    s.image /= total;
    s.glow /= total;
    s.gone /= total;
    EXPECT_GE(s.image, st.minImage);
    EXPECT_LE(s.image, st.maxImage);
    EXPECT_NEAR(s.image + s.glow + s.gone, 1.0, 0.02) << "pixels neither image, glow nor background";
    if (st.glows) {
        EXPECT_GT(s.glow, 0.01) << "no glowing edge";
        EXPECT_GT(s.gone, 0.2);
    } else {
        EXPECT_EQ(s.glow, 0.0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Stages, Dissolve,
    ::testing::Values(Stage{"DissolveStart", kq::Material::Kind::Dissolve, 0.0, 1.0, 1.0, false},
                      Stage{"DissolveHalf", kq::Material::Kind::Dissolve, 0.5, 0.35, 0.6, true},
                      Stage{"DissolveEnd", kq::Material::Kind::Dissolve, 1.0, 0.0, 0.0, false},
                      Stage{"ReverseStart", kq::Material::Kind::ReverseDissolve, 0.0, 0.0, 0.0, false},
                      Stage{"ReverseHalf", kq::Material::Kind::ReverseDissolve, 0.5, 0.35, 0.6, true},
                      Stage{"ReverseEnd", kq::Material::Kind::ReverseDissolve, 1.0, 1.0, 1.0, false}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(DissolveOverTime, TheEatenAreaOnlyGrowsAndThePixelsGoWhenItEnds) {
    Headless h;
    h.background({0, 0, 0, 1});
    auto& o = h.box("menu", {540, 960}, {800, 1200}, {0, 0, 1, 1});
    const kq::Material& mat = dissolve(h, 0.5f);
    o.get<kq::Image>()->setMaterial(&mat);
    int lastBlue = 1 << 30;
    for (int f = 0; f < 40; ++f) {
        auto shot = h.frame();
        int blue = 0;
        for (int y = 0; y < shot->h; y += 2) {
            for (int x = 0; x < shot->w; x += 2) blue += pixelAt(shot.get(), x, y).b > 200 ? 1 : 0;
        }
        EXPECT_LE(blue, lastBlue) << "frame " << f;
        lastBlue = blue;
    }
    EXPECT_EQ(lastBlue, 0);
    EXPECT_EQ(h.painter.dissolves().active(), 0u) << "a finished dissolve keeps its pixels";
}

// Early on nothing is eaten yet, so every pixel of an image shows it or its glow: a row left out, or landing a row
// off, shows the background. Odd heights; a held button draws its image scaled; two dissolves of different sizes
// in one frame each paint their own texture.
struct Rows {
    const char* name;
    bool held;
    std::vector<std::pair<kq::Vec2, kq::Vec2>> boxes;  // centre and size, reference units
};

class DissolveRows : public ::testing::TestWithParam<Rows> {};

TEST_P(DissolveRows, EveryRowOfTheImageIsDrawn) {
    const Rows& c = GetParam();
    Headless h;
    h.background({0, 0, 0, 1});
    const kq::Material& mat = dissolve(h, 1.0f);
    for (std::size_t i = 0; i < c.boxes.size(); ++i) {
        auto& o = h.box("box" + std::to_string(i), c.boxes[i].first, c.boxes[i].second, {0, 0, 1, 1});
        o.get<kq::Image>()->setMaterial(&mat);
        if (c.held) o.add<kq::Button>();
    }
    if (c.held) h.world.scene->queuePointer({kq::PointerEvent::Kind::Down, c.boxes[0].first});
    h.world.scene->advance(0.03);
    auto shot = h.drawn();
    ASSERT_EQ(h.painter.dissolves().active(), c.boxes.size());

    const float squeeze = c.held ? kq::Button{}.pressedScale : 1.0f;
    for (const auto& [centre, size] : c.boxes) {
        const auto [x0, y1] = h.at({centre.x - size.x * squeeze / 2, centre.y - size.y * squeeze / 2});
        const auto [x1, y0] = h.at({centre.x + size.x * squeeze / 2, centre.y + size.y * squeeze / 2});
        int background = 0;
        int image = 0;
        int total = 0;
        for (int y = y0 + 2; y < y1 - 2; ++y) {
            for (int x = x0 + 2; x < x1 - 2; ++x) {
                const Rgba p = pixelAt(shot.get(), x, y);
                ++total;
                background += near(p, {0, 0, 0, 255}, 8) ? 1 : 0;
                image += p.b > 150 && p.r < 8 ? 1 : 0;
            }
        }
        EXPECT_EQ(background, 0) << "box at " << centre.x << "," << centre.y;
        EXPECT_GT(image, total * 9 / 10) << "box at " << centre.x << "," << centre.y;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DissolveRows,
    ::testing::Values(Rows{"AtItsOwnSize", false, {{{540, 960}, {800, 1210}}}},
                      Rows{"InAHeldButton", true, {{{540, 960}, {800, 1210}}}},
                      Rows{"NarrowThenWide", false, {{{300, 500}, {200, 610}}, {{540, 1400}, {1000, 790}}}}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace

namespace {

// The frame (counted from the material's setting) in which the dissolve first has its pixels; with `newPictureAt`,
// a new picture appears in that frame, with all the time in the world for it.
int dissolveStartsAt(int newPictureAt) {
    Headless h;
    h.background({0, 0, 0, 1});
    auto& o = h.box("menu", {540, 960}, {800, 1200}, {0, 0, 1, 1});
    kqtest::writePng(h.folder / "pictures/face.png", 64, 64, [](int x, int y) { return 0xFF000000u | static_cast<std::uint32_t>(x * 4 + y); });
    auto& face = h.box("face", {200, 200}, {100, 100}, {1, 1, 1, 1});
    face.get<kq::Image>()->setSprite(h.world.scene->assets().sprite("pictures/face.png"));
    face.hide();
    const kq::Material& mat = dissolve(h, 0.5f);
    h.painter.setMakeBudget(3600.0);
    h.frame();
    o.get<kq::Image>()->setMaterial(&mat);
    for (int f = 0; f < 20; ++f) {
        if (f == newPictureAt) face.show();
        h.frame();
        if (h.painter.dissolves().active() != 0) return f;
    }
    return -1;
}

}  // namespace

// Making a dissolve's pixels costs about as much as a new picture: in a frame that made one already, it starts a
// frame later rather than making the frame twice as long.
TEST(DissolveStart, WaitsForAFrameWithoutNewPictures) {
    const int alone = dissolveStartsAt(-1);
    ASSERT_GE(alone, 0);
    EXPECT_EQ(dissolveStartsAt(alone), alone + 1);
}

// With a time for new things, a dissolve's pixels are made in a frame that draws the whole image still, and its cut
// is painted from the next: the two costs never fall in one frame.
TEST(DissolveStart, ItsPixelsAreMadeInAFrameOfTheirOwnAndTheCutIsPaintedFromTheNext) {
    Headless h;
    h.background({0, 0, 0, 1});
    auto& o = h.box("menu", {540, 960}, {800, 1200}, {0, 0, 1, 1});
    const kq::Material& mat = dissolve(h, 0.5f);
    h.painter.setMakeBudget(3600.0);
    h.frame();
    o.get<kq::Image>()->setMaterial(&mat);
    auto glowing = [&](SDL_Surface* shot) {
        int n = 0;
        for (int y = 0; y < shot->h; y += 2) {
            for (int x = 0; x < shot->w; x += 2) n += pixelAt(shot, x, y).r > 8 ? 1 : 0;
        }
        return n;
    };
    auto made = h.frame();
    ASSERT_GT(o.get<kq::Image>()->materialProgress(), 0.0f);
    EXPECT_EQ(h.painter.dissolves().active(), 1u) << "the pixels were not made";
    EXPECT_EQ(glowing(made.get()), 0) << "the cut was painted in the frame that made the pixels";
    EXPECT_GT(glowing(h.frame().get()), 0) << "the cut did not start the frame after";
}
