#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

#include "headless.h"
#include "platform/button.h"
#include "platform/panel_group.h"

namespace {

using kqtest::Headless;
using kqtest::near;
using kqtest::pixelAt;
using kqtest::Rgba;

constexpr kq::Color kNavy{0.1f, 0.1f, 0.3f, 1};
constexpr kq::Color kRed{1, 0, 0, 1};
constexpr kq::Color kGreen{0, 1, 0, 1};
constexpr Rgba kNavyPx{26, 26, 77, 255};
constexpr Rgba kRedPx{255, 0, 0, 255};
constexpr Rgba kGreenPx{0, 255, 0, 255};

// Counts pixels of a colour inside a pixel rectangle.
int count(SDL_Surface* s, Rgba c, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = std::max(y0, 0); y < std::min(y1, s->h); ++y) {
        for (int x = std::max(x0, 0); x < std::min(x1, s->w); ++x) n += near(pixelAt(s, x, y), c) ? 1 : 0;
    }
    return n;
}

struct Placed {
    const char* name;
    kq::RectLayout layout;
    kq::Rect expected;  // reference units, y up
};

class LayoutLands : public ::testing::TestWithParam<Placed> {};

TEST_P(LayoutLands, ImageOfAKnownColourCoversExactlyItsRectangle) {
    Headless h;  // 216 × 384: a fifth of the reference
    h.background(kNavy);
    auto& o = h.world.object("box");
    o.layout = GetParam().layout;
    o.add<kq::Image>().color = kRed;
    ASSERT_EQ(h.window.pixelWidth(), 216);
    auto shot = h.frame();
    const kq::Rect r = GetParam().expected;
    const auto [x0, y1] = h.at({r.x, r.y});  // bottom left in reference is the lowest row on screen
    const auto [x1, y0] = h.at({r.x + r.w, r.y + r.h});
    const int inside = (x1 - x0) * (y1 - y0);
    EXPECT_EQ(count(shot.get(), kRedPx, x0, y0, x1, y1), inside);
    EXPECT_EQ(count(shot.get(), kRedPx, 0, 0, shot->w, shot->h), inside) << "red outside its rectangle";
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, LayoutLands,
    ::testing::Values(
        Placed{"Centred", {.size = {400, 200}}, {340, 860, 400, 200}},
        Placed{"TopLeftCorner",
               {.anchorMin = {0, 1}, .anchorMax = {0, 1}, .pivot = {0, 1}, .anchoredPosition = {50, -100}, .size = {200, 300}},
               {50, 1520, 200, 300}},
        Placed{"StretchedWithMargins", {.anchorMin = {0, 0}, .anchorMax = {1, 0.5f}, .size = {-100, -200}}, {50, 100, 980, 760}},
        Placed{"ScaledAboutItsPivot", {.pivot = {0, 0}, .size = {400, 200}, .localScale = {0.5f, 2, 1}}, {540, 960, 200, 400}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(ScenePainter, LetterboxCentresThePortraitInAWideWindowAndKeepsTheBarsClean) {
    Headless h(400, 200);  // scale 200/1920; the reference is 112.5 wide, centred
    h.background(kNavy);
    // One box at the reference's left edge, one sliding half out past its right edge.
    h.box("left", {50, 960}, {100, 400}, kRed);
    h.box("past", {1080, 960}, {200, 400}, kGreen);
    auto shot = h.frame();
    const float s = 200.0f / 1920.0f;
    const int left = static_cast<int>(std::lround((400 - 1080 * s) / 2));
    EXPECT_TRUE(near(pixelAt(shot.get(), 5, 100), kNavyPx)) << "bars take the background colour";
    EXPECT_TRUE(near(pixelAt(shot.get(), 395, 100), kNavyPx));
    EXPECT_TRUE(near(pixelAt(shot.get(), left + 2, 100), kRedPx)) << "the reference's left edge is at " << left;
    EXPECT_TRUE(near(pixelAt(shot.get(), left - 2, 100), kNavyPx));
    EXPECT_TRUE(near(pixelAt(shot.get(), 400 - left - 3, 100), kGreenPx));
    EXPECT_EQ(count(shot.get(), kGreenPx, 400 - left + 1, 0, 400, 200), 0) << "drawn into the bar";
}

TEST(ScenePainter, ChildrenOverParentsHiddenSubtreesSkippedGroupAlphaMultiplies) {
    Headless h;
    h.background({0, 0, 0, 1});
    auto& parent = h.box("parent", {270, 960}, {400, 400}, kRed);
    auto& child = h.box("child", {100, 100}, {100, 100}, kGreen, &parent);
    child.layout.anchorMin = child.layout.anchorMax = {0, 0};
    // A hidden panel whose child would otherwise cover everything.
    auto& hidden = h.box("hidden", {540, 960}, {1080, 1920}, kGreen);
    h.box("under hidden", {540, 960}, {1080, 1920}, kRed, &hidden);
    hidden.hide();
    // White boxes under one and two half-faded groups.
    auto& faded = h.box("faded", {810, 1400}, {400, 400}, {1, 1, 1, 1});
    faded.add<kq::PanelGroup>().alpha = 0.5f;
    auto& inner = h.box("inner", {200, 200}, {100, 100}, {1, 1, 1, 1}, &faded);
    inner.layout.anchorMin = inner.layout.anchorMax = {0, 0};
    inner.add<kq::PanelGroup>().alpha = 0.5f;
    auto shot = h.frame();

    auto [cx, cy] = h.at({70 + 100, 760 + 100});  // the child's centre, from the parent's bottom left
    EXPECT_TRUE(near(pixelAt(shot.get(), cx, cy), kGreenPx)) << "the child is drawn over its parent";
    auto [px, py] = h.at({440, 1100});
    EXPECT_TRUE(near(pixelAt(shot.get(), px, py), kRedPx));
    auto [bx, by] = h.at({100, 1800});
    EXPECT_TRUE(near(pixelAt(shot.get(), bx, by), {0, 0, 0, 255})) << "a hidden subtree is not drawn";
    auto [fx, fy] = h.at({660, 1250});
    EXPECT_TRUE(near(pixelAt(shot.get(), fx, fy), {128, 128, 128, 255})) << pixelAt(shot.get(), fx, fy);
    // The inner box sits on its half-faded parent: a quarter-white box blended over half-white.
    auto [ix, iy] = h.at({810 - 200 + 200, 1400 - 200 + 200});
    EXPECT_TRUE(near(pixelAt(shot.get(), ix, iy), {160, 160, 160, 255})) << pixelAt(shot.get(), ix, iy);

    faded.get<kq::PanelGroup>()->alpha = 0;
    shot = h.frame();
    EXPECT_TRUE(near(pixelAt(shot.get(), fx, fy), {0, 0, 0, 255})) << "a group at alpha 0 hides its subtree";
}

TEST(ScenePainter, ButtonTintsWhileHeldAndWhenDisabledAndShrinksWhileHeld) {
    Headless h;
    h.background({0, 0, 0, 1});
    auto& b = h.box("button", {540, 960}, {600, 300}, {1, 1, 1, 1});
    auto& button = b.add<kq::Button>();
    button.normalTint = {1, 1, 1, 1};
    button.pressedTint = {0.5f, 0.5f, 0.5f, 1};
    button.disabledTint = {1, 0, 0, 1};
    button.pressedScale = 0.8f;
    auto [edgeX, edgeY] = h.at({540 - 290, 960});  // inside, near the left edge: outside once shrunk by 0.8
    auto [cx, cy] = h.at({540, 960});

    auto shot = h.frame();
    EXPECT_TRUE(near(pixelAt(shot.get(), cx, cy), {255, 255, 255, 255}));
    h.world.scene->queuePointer({kq::PointerEvent::Kind::Down, {540, 960}});
    shot = h.frame();
    EXPECT_TRUE(near(pixelAt(shot.get(), cx, cy), {128, 128, 128, 255})) << pixelAt(shot.get(), cx, cy);
    EXPECT_TRUE(near(pixelAt(shot.get(), edgeX, edgeY), {0, 0, 0, 255})) << "held, it shrinks about its centre";
    h.world.scene->queuePointer({kq::PointerEvent::Kind::Up, {540, 960}});
    shot = h.frame();
    EXPECT_TRUE(near(pixelAt(shot.get(), edgeX, edgeY), {255, 255, 255, 255}));
    button.interactable = false;
    shot = h.frame();
    EXPECT_TRUE(near(pixelAt(shot.get(), cx, cy), kRedPx));
}

// Walks a row from outside a shape into it and collects the alpha steps of the edge.
TEST(ScenePainter, RoundedCornersAndEllipsesHaveSmoothEdges) {
    for (auto shape : {kq::Image::Shape::Rounded, kq::Image::Shape::Ellipse}) {
        SCOPED_TRACE(static_cast<int>(shape));
        Headless h(540, 960);  // half the reference
        h.background({0, 0, 0, 1});
        auto& o = h.box("shape", {540, 960}, {800, 800}, {1, 1, 1, 1});
        auto* img = o.get<kq::Image>();
        img->shape = shape;
        img->cornerRadius = 200;  // 100 pixels
        auto shot = h.frame();
        // The corner's diagonal: blank at the very corner, solid inside, and greys between them.
        int greys = 0;
        int last = -1;
        bool rising = true;
        for (int d = 0; d < 120; ++d) {
            const int v = pixelAt(shot.get(), 70 + d, 280 + d).r;
            if (v > 0 && v < 255) ++greys;
            if (v < last) rising = false;
            last = v;
        }
        EXPECT_EQ(pixelAt(shot.get(), 70, 280).r, 0) << "the corner is cut";
        EXPECT_EQ(pixelAt(shot.get(), 270, 480).r, 255);
        EXPECT_GE(greys, 1) << "no blended step at the edge";
        EXPECT_TRUE(rising);
        // Along a straight stretch of the rounded rectangle, the edge is a crisp pixel boundary.
        if (shape == kq::Image::Shape::Rounded) {
            EXPECT_EQ(pixelAt(shot.get(), 69, 480).r, 0);
            EXPECT_EQ(pixelAt(shot.get(), 70, 480).r, 255);
        }
    }
}

TEST(ScenePainter, PicturesAreTintedAndKeepTheirAspectWhenAsked) {
    Headless h;
    // 40 × 20: left half red, right half green.
    kqtest::writePng(h.folder / "pictures/flag.png", 40, 20, [](int x, int) { return x < 20 ? 0xFFFF0000u : 0xFF00FF00u; });
    h.background({0, 0, 0, 1});
    auto& o = h.box("flag", {540, 960}, {1000, 1000}, {1, 1, 1, 1});
    auto* img = o.get<kq::Image>();
    img->setSprite(h.world.scene->assets().sprite("pictures/flag.png"));
    img->preserveAspect = true;
    auto shot = h.frame();
    auto [lx, ly] = h.at({300, 960});
    auto [rx, ry] = h.at({780, 960});
    auto [ax, ay] = h.at({540, 960 + 300});  // above the picture, inside the image's square
    EXPECT_TRUE(near(pixelAt(shot.get(), lx, ly), kRedPx));
    EXPECT_TRUE(near(pixelAt(shot.get(), rx, ry), kGreenPx));
    EXPECT_TRUE(near(pixelAt(shot.get(), ax, ay), {0, 0, 0, 255})) << "the 2:1 picture is not stretched to a square";

    img->color = {1, 1, 1, 0.5f};
    img->setSprite(h.world.scene->assets().sprite("pictures/flag.png"));
    shot = h.frame();
    EXPECT_TRUE(near(pixelAt(shot.get(), lx, ly), {128, 0, 0, 255})) << pixelAt(shot.get(), lx, ly);
}

TEST(ScenePainter, APictureThatWillNotDecodeIsLoggedOnceAndDrawnAsNothing) {
    Headless h;
    std::filesystem::create_directories(h.folder / "pictures");
    std::ofstream(h.folder / "pictures/broken.png") << "not a picture at all";
    h.background(kNavy);
    auto& o = h.box("broken", {540, 960}, {600, 600}, kRed);
    o.get<kq::Image>()->setSprite(h.world.scene->assets().sprite("pictures/broken.png"));
    for (int i = 0; i < 3; ++i) {
        auto shot = h.frame();
        auto [x, y] = h.at({540, 960});
        EXPECT_TRUE(near(pixelAt(shot.get(), x, y), kNavyPx)) << "frame " << i;
    }
    ASSERT_EQ(h.world.log.lines.size(), 1u);
    EXPECT_NE(h.world.log.lines[0].find("pictures/broken.png"), std::string::npos) << h.world.log.lines[0];
}

}  // namespace

namespace {

// Everything that changes from frame to frame at once: a tween moving and growing a picture, a text that
// changes, a dissolve, a held button, a panel that goes away. Drawn only where it changed, the screen must
// match a full redraw of the same frame pixel for pixel.
TEST(ScenePainter, RedrawingOnlyWhatChangedMatchesAFullRedraw) {
    Headless h;
    kq::sdl::Window fullWindow(Headless::options(216, 384));
    kq::sdl::ScenePainter full(fullWindow.renderer(), *h.world.scene, h.world.log);
    kqtest::writePng(h.folder / "pictures/face.png", 64, 64, [](int x, int y) {
        return 0xFF000000u | (static_cast<std::uint32_t>(x * 4) << 16) | (static_cast<std::uint32_t>(y * 4) << 8) | 0x40u;
    });
    auto& scene = *h.world.scene;
    h.background(kNavy);
    auto& face = h.box("face", {300, 1400}, {300, 300}, {1, 1, 1, 1});
    face.get<kq::Image>()->setSprite(scene.assets().sprite("pictures/face.png"));
    auto& score = h.box("score", {540, 1800}, {600, 100}, {0, 0, 0, 0});
    auto& label = score.add<kq::Label>();
    label.setText("0/124");
    auto& menu = h.box("menu", {800, 600}, {400, 400}, {0.9f, 0.6f, 0.2f, 1});
    menu.get<kq::Image>()->shape = kq::Image::Shape::Rounded;
    menu.get<kq::Image>()->cornerRadius = 60;
    kq::Material m;
    m.name = "diss";
    m.kind = kq::Material::Kind::Dissolve;
    m.duration = 0.5f;
    const kq::Material& diss = scene.assets().addMaterial(m);
    auto& button = h.box("button", {300, 400}, {400, 200}, {1, 1, 1, 1});
    button.get<kq::Image>()->shape = kq::Image::Shape::Rounded;
    button.get<kq::Image>()->cornerRadius = 40;
    button.add<kq::Button>();
    auto& panel = h.box("panel", {540, 960}, {200, 200}, {0, 1, 0, 0.5f});
    // Comes and goes in a corner: only its own place is drawn again.
    auto& spark = h.box("spark", {60, 60}, {40, 40}, {1, 1, 0.6f, 1});
    spark.hide();

    for (int f = 0; f < 48; ++f) {
        const float t = static_cast<float>(f);
        face.layout.anchoredPosition = {300 + 10 * t, 1400 - 5 * t};
        face.layout.localScale = {1 + 0.02f * t, 1 + 0.02f * t, 1};
        if (f % 7 == 0) label.setText(std::to_string(f) + "/124");
        if (f == 10) menu.get<kq::Image>()->setMaterial(&diss);
        if (f == 20) scene.queuePointer({kq::PointerEvent::Kind::Down, {300, 400}});
        if (f == 26) scene.queuePointer({kq::PointerEvent::Kind::Up, {300, 400}});
        if (f == 30) panel.hide();
        if (f == 33 || f == 44) spark.show();
        if (f == 36) spark.hide();
        if (f == 38) panel.show();
        if (f >= 40) {  // settles: refitted at its final size
            face.layout.localScale = {1.8f, 1.8f, 1};
            face.layout.anchoredPosition = {700, 1200};
        }
        auto shot = h.frame();
        full.redrawAll();
        full.draw(scene, fullWindow.pixelWidth(), fullWindow.pixelHeight());
        auto expected = fullWindow.readPixels();
        int differing = 0;
        for (int y = 0; y < shot->h; ++y) {
            for (int x = 0; x < shot->w; ++x) differing += (kq::sdl::pixelRow(shot.get(), y)[x] & 0xFFFFFF) !=
                                                           (kq::sdl::pixelRow(expected.get(), y)[x] & 0xFFFFFF);
        }
        ASSERT_EQ(differing, 0) << "frame " << f;
        if (f >= 3 && f <= 6) {
            EXPECT_EQ(h.painter.drawnLastFrame(), 1u) << "only the moving picture is drawn again, frame " << f;
        }
        if (f == 44) {
            EXPECT_EQ(h.painter.drawnLastFrame(), 1u) << "only the spark that came is drawn";
        }
    }
    // Once nothing moves, a frame draws nothing at all and says so, and the screen still shows the last frame.
    h.frame();
    auto before = h.window.readPixels();
    scene.frame(kq::Scene::kFrameStep);
    EXPECT_FALSE(h.painter.draw(scene, h.window.pixelWidth(), h.window.pixelHeight()));
    EXPECT_EQ(h.painter.drawnLastFrame(), 0u);
    auto after = h.window.readPixels();
    EXPECT_EQ(std::memcmp(before->pixels, after->pixels, static_cast<std::size_t>(before->pitch) * static_cast<std::size_t>(before->h)), 0);
}

}  // namespace

namespace {

// A kind of element the painter and the router have never heard of: a red card with a green stripe across its
// lower half, drawn from looks of its own, that takes the pointer and counts the clicks it gets.
class StripedCard final : public kq::Element {
public:
    StripedCard() {
        card_.color = kRed;
        stripe_.color = kGreen;
    }
    void draw(kq::Canvas& canvas, const kq::DrawState& state) const override {
        canvas.image(card_, state);
        kq::DrawState lower = state;
        lower.placement.local.h *= 0.5f;  // the pivot is at the centre: from the bottom edge up to the middle
        lower.placement.local.y = state.placement.local.y;
        canvas.image(stripe_, lower);
    }
    bool takesInput() const override { return true; }
    bool actsOnClick() const override { return true; }
    void clicked() override { ++clicks; }
    int clicks = 0;

private:
    kq::Image card_;
    kq::Image stripe_;
};

}  // namespace

TEST(ScenePainter, ANewKindOfElementDrawsAndTakesInputThroughItsOwnHooks) {
    Headless h;
    h.background(kNavy);
    auto& o = h.world.object("card");
    o.layout.anchorMin = o.layout.anchorMax = {0, 0};
    o.layout.anchoredPosition = {540, 960};
    o.layout.size = {400, 400};
    auto& card = o.add<StripedCard>();
    auto& faded = h.box("faded card", {540, 300}, {200, 200}, kNavy);
    faded.add<StripedCard>();
    faded.add<kq::PanelGroup>().alpha = 0.0f;  // a group's fade reaches a new kind like any other
    auto shot = h.frame();
    const auto [tx, ty] = h.at({540, 1100});
    const auto [bx, by] = h.at({540, 820});
    EXPECT_TRUE(near(pixelAt(shot.get(), tx, ty), kRedPx)) << pixelAt(shot.get(), tx, ty);
    EXPECT_TRUE(near(pixelAt(shot.get(), bx, by), kGreenPx)) << pixelAt(shot.get(), bx, by);
    const auto [fx, fy] = h.at({540, 300});
    EXPECT_TRUE(near(pixelAt(shot.get(), fx, fy), kNavyPx)) << "faded out with its group";

    EXPECT_EQ(h.world.scene->input().click({540, 900}), &o);
    EXPECT_EQ(card.clicks, 1);
    EXPECT_EQ(h.world.scene->input().click({100, 100}), nullptr) << "the background takes no clicks of its own";
}

// With a time for new things each frame, a screen of new pictures and labels comes in over a few frames, one at
// least a frame, and ends as a full drawing of it; a screen drawn whole (the first, or one asked for) waits for
// them all.
struct NewThings {
    const char* name;
    int pictures;
    int labels;
};

class FrameTime : public ::testing::TestWithParam<NewThings> {};

TEST_P(FrameTime, NewThingsPastTheFramesTimeComeInOverTheNextFrames) {
    const NewThings c = GetParam();
    Headless h;
    kq::sdl::Window fullWindow(Headless::options(216, 384));
    kq::sdl::ScenePainter full(fullWindow.renderer(), *h.world.scene, h.world.log);
    auto& scene = *h.world.scene;
    h.background(kNavy);
    std::vector<kq::Object*> things;
    auto place = [&](kq::Object& o) {
        const int i = static_cast<int>(things.size());
        o.layout.anchorMin = o.layout.anchorMax = {0, 0};
        o.layout.anchoredPosition = {140.0f + 200.0f * static_cast<float>(i % 4), 400.0f + 500.0f * static_cast<float>(i / 4)};
        o.layout.size = {180, 180};
        o.hide();
        things.push_back(&o);
    };
    for (int i = 0; i < c.pictures; ++i) {
        const std::string file = "pictures/face" + std::to_string(i) + ".png";
        kqtest::writePng(h.folder / file, 256, 256, [i](int x, int y) {
            return 0xFF000000u | (static_cast<std::uint32_t>(x) << 16) | (static_cast<std::uint32_t>(y) << 8) | static_cast<std::uint32_t>(40 * i);
        });
        auto& o = h.box("face" + std::to_string(i), {0, 0}, {0, 0}, {1, 1, 1, 1});
        o.get<kq::Image>()->setSprite(scene.assets().sprite(file));
        place(o);
    }
    for (int i = 0; i < c.labels; ++i) {
        auto& o = h.world.object("label" + std::to_string(i));
        auto& l = o.add<kq::Label>();
        l.setText("W" + std::to_string(i));
        l.fontSize = 120;
        place(o);
    }
    const int total = c.pictures + c.labels;
    h.painter.setMakeBudget(1e-9);  // no time at all: one new thing a frame
    h.frame();
    for (auto* o : things) o->show();
    auto shown = [&](SDL_Surface* shot) {
        int n = 0;
        for (auto* o : things) {
            const kq::Rect r = o->placement().world();
            const auto [x0, y1] = h.at({r.x, r.y});
            const auto [x1, y0] = h.at({r.x + r.w, r.y + r.h});
            n += count(shot, kNavyPx, x0, y0, x1, y1) < (x1 - x0) * (y1 - y0) ? 1 : 0;
        }
        return n;
    };
    for (int f = 1; f <= total; ++f) {
        auto shot = h.frame();
        EXPECT_EQ(shown(shot.get()), f) << "frame " << f;
    }
    auto last = h.frame();
    full.draw(scene, fullWindow.pixelWidth(), fullWindow.pixelHeight());
    auto expected = fullWindow.readPixels();
    EXPECT_EQ(std::memcmp(last->pixels, expected->pixels, static_cast<std::size_t>(last->pitch) * static_cast<std::size_t>(last->h)), 0);

    for (auto* o : things) o->hide();
    for (int i = 0; i < 130; ++i) h.frame();  // long enough for what was made to be let go
    for (auto* o : things) o->show();
    h.painter.redrawAll();
    EXPECT_EQ(shown(h.frame().get()), total) << "a whole redraw waits for everything";
}

INSTANTIATE_TEST_SUITE_P(Kinds, FrameTime,
                         ::testing::Values(NewThings{"Pictures", 5, 0}, NewThings{"Labels", 0, 5}, NewThings{"Both", 3, 3}),
                         [](const auto& p) { return std::string(p.param.name); });

// A label whose text changes is laid out again in that very frame, however little time is left: only a label never
// drawn before may wait, and a changed one must not vanish for a frame.
TEST(FrameTime, AChangedLabelShowsItsNewTextAtOnce) {
    Headless h;
    h.background(kNavy);
    kqtest::writePng(h.folder / "pictures/face.png", 64, 64, [](int, int) { return 0xFFFF0000u; });
    auto& face = h.box("face", {540, 1200}, {300, 300}, {1, 1, 1, 1});  // drawn before the label
    face.get<kq::Image>()->setSprite(h.world.scene->assets().sprite("pictures/face.png"));
    face.hide();
    auto& o = h.world.object("score");
    o.layout.anchorMin = o.layout.anchorMax = {0, 0};
    o.layout.anchoredPosition = {540, 400};
    o.layout.size = {600, 200};
    auto& score = o.add<kq::Label>();
    score.setText("1");
    score.fontSize = 120;
    h.painter.setMakeBudget(1e-9);
    h.frame();
    const auto renders = h.painter.text().renders();
    face.show();  // made first: the frame's time is gone after it
    score.setText("22");
    auto shot = h.frame();
    EXPECT_EQ(h.painter.text().renders(), renders + 1);
    const auto [x0, y1] = h.at({240, 300});
    const auto [x1, y0] = h.at({840, 500});
    EXPECT_LT(count(shot.get(), kNavyPx, x0, y0, x1, y1), (x1 - x0) * (y1 - y0)) << "the score vanished for a frame";
    const auto [fx, fy] = h.at({540, 1200});
    EXPECT_TRUE(near(pixelAt(shot.get(), fx, fy), kRedPx)) << pixelAt(shot.get(), fx, fy);
}

namespace {

// However far the content's sizes and scales take an image past the screen, what is made for it stays within 4096
// pixels on a side (64 MiB): it is made at a fraction of its size and stretched, and still shows where the screen is.
struct Huge {
    const char* name;
    bool picture;
    kq::Image::Shape shape;
    float border;
};

class DrawnHuge : public ::testing::TestWithParam<Huge> {};

TEST_P(DrawnHuge, IsMadeSmallAndStillShowsOnScreen) {
    const Huge& c = GetParam();
    Headless h;  // a fifth of the reference: 100,000 units are 20,000 pixels
    h.background(kNavy);
    auto& o = h.box("huge", {540, 960}, {100000, 100000}, c.picture ? kq::Color{1, 1, 1, 1} : kRed);
    auto& image = *o.get<kq::Image>();
    if (c.picture) {
        kqtest::writePng(h.folder / "pictures/red.png", 64, 64, [](int, int) { return 0xFFFF0000u; });
        image.setSprite(h.world.scene->assets().sprite("pictures/red.png"));
    }
    image.shape = c.shape;
    image.cornerRadius = 30000;
    image.borderWidth = c.border;
    image.borderColor = kGreen;
    auto shot = h.frame();
    EXPECT_TRUE(near(pixelAt(shot.get(), shot->w / 2, shot->h / 2), kRedPx)) << pixelAt(shot.get(), shot->w / 2, shot->h / 2);
    constexpr std::size_t kMost = 4096u * 4096u * 4u;
    EXPECT_LE(h.painter.pictures().bytesHeld(), kMost);
    EXPECT_LE(h.painter.shapes().bytesHeld(), kMost);
}

INSTANTIATE_TEST_SUITE_P(Kinds, DrawnHuge,
                         ::testing::Values(Huge{"Picture", true, kq::Image::Shape::Rect, 0},
                                           Huge{"PictureInARoundedFrame", true, kq::Image::Shape::Rounded, 20000},
                                           Huge{"Ellipse", false, kq::Image::Shape::Ellipse, 0},
                                           Huge{"BorderedEllipse", false, kq::Image::Shape::Ellipse, 10000},
                                           Huge{"RoundedRectangle", false, kq::Image::Shape::Rounded, 0}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
