#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "platform/font_lookup.h"
#include "headless.h"
#include "platform/label.h"
#include "platform/sdl/text_layout.h"

namespace {

using kqtest::Headless;
using kqtest::pixelAt;

// Columns of a shot that hold any bright (text) pixel, as [first, last]; {-1, -1} when none.
std::pair<int, int> inkColumns(SDL_Surface* s, int y0, int y1) {
    int first = -1;
    int last = -1;
    for (int x = 0; x < s->w; ++x) {
        for (int y = y0; y < y1; ++y) {
            // Only red is read, so white text and a red outline both count as ink. Rows run from
            // y0 up to but not including y1.
            if (pixelAt(s, x, y).r > 128) {
                if (first < 0) first = x;
                last = x;
                // One bright pixel settles the column.
                break;
            }
        }
    }
    return {first, last};
}

// The black background makes any bright pixel part of a label. Labels sit at the middle of the
// screen unless a test moves them, so a test with several visible at once has to place them apart.
struct TextScene : Headless {
    TextScene() : Headless(540, 960) { background({0, 0, 0, 1}); }
    kq::Label& label(const std::string& text, kq::Vec2 size = {1000, 200}) {
        // The counter gives each object its own name.
        auto& o = world.object("label" + std::to_string(++made));
        o.layout.size = size;
        o.layout.anchoredPosition = {0, 0};
        auto& l = o.add<kq::Label>();
        l.setText(text);
        return l;
    }
    int made = 0;
};

TEST(Text, CyrillicIsDrawnWithRealGlyphsNotMissingBoxes) {
    TextScene t;
    const std::string cyrillic = "Съешь ещё этих мягких булок";
    auto& ru = t.label(cyrillic);
    t.drawn();
    const auto ruLayout = t.painter.text().lastLayout(ru);
    ASSERT_GT(ruLayout.width, 0);

    // The same number of letters the font has no glyph for: each would be the same empty box.
    std::string tofu;
    // Spaces are kept as they are, so the two texts differ only in their letters. If the font
    // lacked Cyrillic, each letter would be as wide as the box that replaces it and the two widths
    // would be equal.
    for (char32_t c : std::u32string(U"Съешь ещё этих мягких булок")) tofu += c == U' ' ? " " : "\xEE\x80\x80";  // U+E000
    ru.object().hide();
    auto& missing = t.label(tofu);
    t.drawn();
    const auto tofuLayout = t.painter.text().lastLayout(missing);
    EXPECT_NE(ruLayout.width, tofuLayout.width);

    // The widths would differ even if just a few letters were missing, so the font is also asked
    // about each letter of the alphabet in both cases.
    TTF_Font* font = TTF_OpenFont(kq::findFont(kq::ContentFolder(t.folder.path()), "fonts/Roboto-Regular.ttf").path.c_str(), 40);
    ASSERT_NE(font, nullptr);
    for (char32_t c : std::u32string(U"АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯабвгдеёжзийклмнопрстуфхцчшщъыьэюя")) {
        EXPECT_TRUE(TTF_GlyphIsProvided32(font, static_cast<Uint32>(c))) << "U+" << std::hex << static_cast<unsigned>(c);
    }
    TTF_CloseFont(font);
}

// A font file that cannot be used is said once in the log; its labels draw nothing and the rest go on.
struct BadFont {
    const char* name;
    const char* bytes;  // null: no file at all
};

class UnusableFont : public ::testing::TestWithParam<BadFont> {};

TEST_P(UnusableFont, IsLoggedOnceAndItsLabelsDrawNothing) {
    const BadFont& c = GetParam();
    TextScene t;
    // A null leaves the file out, while an empty string still creates a file of zero bytes.
    if (c.bytes != nullptr) std::ofstream(t.folder / "fonts-bad.ttf", std::ios::binary) << c.bytes;
    auto& bad = t.label("WWWW");
    bad.setFont(t.world.scene->assets().font("fonts-bad.ttf"));
    bad.color = {1, 1, 1, 1};
    // Three frames with one log line in the end show that the failure is remembered and not
    // reported again at each draw.
    for (int i = 0; i < 3; ++i) {
        auto shot = t.frame();
        EXPECT_EQ(inkColumns(shot.get(), 0, shot->h).first, -1) << c.name << ", frame " << i;
    }
    ASSERT_EQ(t.world.log.lines.size(), 1u) << c.name;
    EXPECT_NE(t.world.log.lines[0].find("fonts-bad.ttf"), std::string::npos) << t.world.log.lines[0];
    // Going back to the default font proves that the label was blank because of its font, not its
    // place, colour or text.
    bad.setFont(nullptr);
    auto shot = t.frame();
    EXPECT_NE(inkColumns(shot.get(), 0, shot->h).first, -1) << "in the default font the same label shows";
}

INSTANTIATE_TEST_SUITE_P(Files, UnusableFont,
                         ::testing::Values(BadFont{"Missing", nullptr}, BadFont{"Empty", ""},
                                           BadFont{"NotAFont", "just some words, no tables"}),
                         [](const auto& p) { return std::string(p.param.name); });

struct Breaking {
    const char* name;
    const char* text;
    bool wrap;
    int width;  // each letter is 10 wide in this measure
    std::vector<std::string> lines;
};

class LineBreaks : public ::testing::TestWithParam<Breaking> {};

TEST_P(LineBreaks, BreakAtSpacesAndLineBreaks) {
    const auto& c = GetParam();
    auto measure = [](std::string_view s) {
        int letters = 0;
        // UTF-8 continuation bytes have the form 10xxxxxx and are not counted, so a Cyrillic
        // letter of two bytes is one letter: "Миро" is 8 bytes and measures 40.
        for (char ch : s) letters += (static_cast<unsigned char>(ch) & 0xC0) != 0x80 ? 1 : 0;
        return letters * 10;
    };
    EXPECT_EQ(kq::sdl::breakLines(c.text, c.wrap, c.width, measure), c.lines);
}

// "Ardan Belis" is 11 letters with its space, 110 wide, and fits in 120; adding " Corvo" makes 170
// and does not. The space at the break belongs to neither line. With wrap off, "two three" stays
// whole although it is 90 wide against 50.
INSTANTIATE_TEST_SUITE_P(
    Cases, LineBreaks,
    ::testing::Values(Breaking{"FitsOnOneLine", "Ardan Belis", true, 200, {"Ardan Belis"}},
                      Breaking{"WrapsAtTheLastSpaceThatFits", "Ardan Belis Corvo", true, 120, {"Ardan Belis", "Corvo"}},
                      Breaking{"ExplicitBreaksAlwaysBreak", "one\ntwo three", false, 50, {"one", "two three"}},
                      Breaking{"EmptyLinesStay", "a\n\nb", true, 100, {"a", "", "b"}},
                      Breaking{"ALongWordIsSplitBetweenLetters", "Мирославна", true, 40, {"Миро", "слав", "на"}},
                      Breaking{"NoWrapKeepsLongLines", "Ardan Belis Corvo", false, 50, {"Ardan Belis Corvo"}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(Text, ShrinksToFitItsBoxDownToTheMinimumButNoFurther) {
    TextScene t;  // half the reference: 48 units are 24 pixels
    auto& fits = t.label("Ardan", {600, 100});
    fits.fontSize = 48;
    fits.minFontSize = 20;
    auto& shrinks = t.label("Velmira Ostrakhan-Doluve", {400, 60});
    shrinks.fontSize = 48;
    shrinks.minFontSize = 20;
    shrinks.wrap = false;
    // Its box is only 100 pixels wide, too narrow for this text even at the minimum of 30 units,
    // which is 15 pixels.
    auto& floor = t.label("Velmira Ostrakhan-Doluve of the Northern Reach", {200, 60});
    floor.fontSize = 48;
    floor.minFontSize = 30;
    floor.wrap = false;
    t.drawn();
    EXPECT_EQ(t.painter.text().lastLayout(fits).pixelSize, 24);
    const auto s = t.painter.text().lastLayout(shrinks);
    EXPECT_LT(s.pixelSize, 24);
    // The minimum of 20 units is 10 pixels, and the box of 400 units is 200 pixels wide.
    EXPECT_GE(s.pixelSize, 10);
    EXPECT_LE(s.width, 200);
    EXPECT_EQ(t.painter.text().lastLayout(floor).pixelSize, 15) << "never below the minimum, even when it overflows";
}

struct Fitting {
    const char* name;
    const char* text;
    kq::Vec2 box;  // reference units; the scene is half the reference
    bool wrap;
};

class ShrinkToFit : public ::testing::TestWithParam<Fitting> {};

// The size a shrinking label settles on fits its box, and one pixel bigger would not: the largest that fits, however
// the search for it went.
TEST_P(ShrinkToFit, SettlesOnTheLargestSizeThatFits) {
    const Fitting& c = GetParam();
    TextScene t;
    auto& shrinks = t.label(c.text, c.box);
    shrinks.fontSize = 120;
    shrinks.minFontSize = 16;
    shrinks.wrap = c.wrap;
    t.drawn();
    const auto chosen = t.painter.text().lastLayout(shrinks);
    // Layout figures are in pixels, so the box is halved to match: 500 by 200 units become 250 by
    // 100.
    const int boxW = static_cast<int>(std::lround(c.box.x / 2));
    const int boxH = static_cast<int>(std::lround(c.box.y / 2));
    // The limits are 16 and 120 units, or 8 and 60 pixels. A size strictly between them was
    // decided by the box and not by a limit.
    ASSERT_GT(chosen.pixelSize, 8);
    ASSERT_LT(chosen.pixelSize, 60);
    EXPECT_LE(chosen.width, boxW);
    EXPECT_LE(chosen.height, boxH);

    shrinks.object().hide();
    auto& bigger = t.label(c.text, c.box);
    // No minimum is set here, so the label keeps its size even if it overflows. With 31 pixels
    // chosen, this asks for 64 units, which is 32 pixels.
    bigger.fontSize = static_cast<float>(chosen.pixelSize + 1) * 2.0f;  // held at one pixel more
    bigger.wrap = c.wrap;
    t.drawn();
    const auto over = t.painter.text().lastLayout(bigger);
    ASSERT_EQ(over.pixelSize, chosen.pixelSize + 1);
    EXPECT_TRUE(over.width > boxW || over.height > boxH) << "a pixel bigger fits too: " << over.width << "x" << over.height;
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, ShrinkToFit,
    ::testing::Values(Fitting{"OneLineByWidth", "Velmira Ostrakhan-Doluve", {500, 200}, false},
                      Fitting{"OneLineByHeight", "Ardan", {900, 60}, false},
                      Fitting{"WrappedParagraph", "Name the face: a hundred and twenty-four people of Kavren, one at a time",
                              {700, 260}, true},
                      Fitting{"WrappedIntoANarrowColumn", "Съешь ещё этих мягких французских булок", {260, 400}, true},
                      Fitting{"OneLongWordSplitBetweenLetters", "Ostrakhandoluvemirovna", {300, 300}, true}),
    [](const auto& p) { return std::string(p.param.name); });

// Labels of one font share its face, set to each label's size in turn: one that shrinks to fit tries several sizes
// in between. Drawn together, and laid out again after the others moved the face, each looks exactly as it does
// alone, an outlined one too.
TEST(Text, LabelsOfOneFontAtManySizesLookAsEachDoesAlone) {
    // Draws the three labels, or just the one numbered by `only`; -1 shows them all. Hidden labels
    // are still created, so the visible one has the same name and place in both drawings.
    auto draw = [](int only, const std::string& first, bool relayOut) {
        TextScene t;
        std::vector<kq::Label*> labels;
        for (int i = 0; i < 3; ++i) {
            auto& l = t.label(i == 0 ? first : i == 1 ? "Velmira Ostrakhan-Doluve of the Reach" : "Ardan Belis", {900, 300});
            // Reference heights 600, 0 and -600 put the centres at pixel rows 180, 480 and 780.
            l.object().layout.anchoredPosition = {0, 600.0f - 600.0f * static_cast<float>(i)};
            l.fontSize = i == 2 ? 90.0f : 60.0f;
            l.wrap = false;
            if (only >= 0 && i != only) l.object().hide();
            labels.push_back(&l);
        }
        // Only this label has a minimum, so it is the one that tries several sizes on the shared
        // face.
        labels[1]->minFontSize = 20;
        labels[2]->outlineColor = {1, 0, 0, 1};
        labels[2]->outlineWidth = 4;
        auto shot = t.frame();
        if (relayOut) {
            // Only the first label changes, so it is laid out anew after the other two have left
            // the face at their own sizes.
            labels[0]->setText("Belis Ardan");
            shot = t.frame();
        }
        return shot;
    };
    auto together = draw(-1, "Ardan Belis", false);
    auto relaidOut = draw(-1, "Ardan Belis", true);
    for (int i = 0; i < 3; ++i) {
        const int centre = 180 + 300 * i;  // 600 reference units are 300 pixels
        for (const bool relayOut : {false, true}) {
            // The lone label starts with the final text, so it never goes through a second layout.
            auto alone = draw(i, relayOut ? "Belis Ardan" : "Ardan Belis", false);
            const auto& both = relayOut ? relaidOut : together;
            // Two blank bands would also match, so the label must show first. Each band is 150
            // pixels high, the height of the label's box, and the bands do not overlap.
            ASSERT_GT(inkColumns(alone.get(), centre - 75, centre + 75).first, -1) << "label " << i << " shows nothing";
            int differing = 0;
            for (int y = centre - 75; y < centre + 75; ++y) {
                for (int x = 0; x < alone->w; ++x) differing += kq::sdl::pixelRow(both.get(), y)[x] != kq::sdl::pixelRow(alone.get(), y)[x];
            }
            EXPECT_EQ(differing, 0) << "label " << i << (relayOut ? ", laid out again" : "");
        }
    }
}

// An outline is the text grown by its width all round: every pixel within the width of a solid pixel of the text is
// outline or text, and nothing reaches further than the width (and a pixel of edge softening) past the text's ink.
TEST(Text, AnOutlineSurroundsTheTextByItsWidthAndNoFurther) {
    constexpr int kWidth = 3;  // pixels: 6 reference units at half scale
    auto draw = [](bool outlined) {
        TextScene t;
        auto& l = t.label("Kavren 1/4", {1000, 300});
        l.fontSize = 90;
        if (outlined) {
            l.outlineColor = {1, 0, 0, 1};
            l.outlineWidth = 2.0f * kWidth;
        }
        return t.drawn();
    };
    auto plain = draw(false);
    auto outlined = draw(true);
    // A low threshold on any channel, so that faint edge pixels and the red outline count as well
    // as the text.
    auto ink = [](const kqtest::Rgba& p) { return p.r > 8 || p.g > 8 || p.b > 8; };
    int solid = 0;
    int bare = 0;
    int stray = 0;
    for (int y = 0; y < plain->h; ++y) {
        for (int x = 0; x < plain->w; ++x) {
            const auto p = pixelAt(plain.get(), x, y);
            if (p.r < 250) continue;  // only wholly covered text pixels
            ++solid;
            for (int dy = -kWidth; dy <= kWidth; ++dy) {
                for (int dx = -kWidth; dx <= kWidth; ++dx) {
                    // Keeps to a disc of radius 3: an offset of (2, 2) gives 8 and is checked, (3,
                    // 1) gives 10 and is not.
                    if (dx * dx + dy * dy > kWidth * kWidth) continue;
                    // There is no bounds check, so the text must stay at least 3 pixels inside the
                    // shot. The centred box of 500 pixels leaves 20 on either side.
                    bare += ink(pixelAt(outlined.get(), x + dx, y + dy)) ? 0 : 1;
                }
            }
        }
    }
    for (int y = 0; y < outlined->h; ++y) {
        for (int x = 0; x < outlined->w; ++x) {
            if (!ink(pixelAt(outlined.get(), x, y))) continue;
            bool near = false;
            // Looks for text ink up to 4 pixels away along each axis, the outline's width plus one
            // for the soft edge.
            for (int dy = -(kWidth + 1); dy <= kWidth + 1 && !near; ++dy) {
                for (int dx = -(kWidth + 1); dx <= kWidth + 1 && !near; ++dx) {
                    const int px = x + dx;
                    const int py = y + dy;
                    // The bounds are tested before the pixel is read, since this window may pass
                    // the edge of the shot.
                    near = px >= 0 && py >= 0 && px < plain->w && py < plain->h && ink(pixelAt(plain.get(), px, py));
                }
            }
            stray += near ? 0 : 1;
        }
    }
    // With no text at all both counts below would be zero, so enough solid pixels are required
    // first.
    ASSERT_GT(solid, 500);
    EXPECT_EQ(bare, 0) << "the outline leaves gaps near the text";
    EXPECT_EQ(stray, 0) << "the outline reaches past its width";
}

TEST(Text, AlignmentPutsTheTextAtTheStartCentreOrEndOfItsBox) {
    for (auto [align, side] : {std::pair{kq::Label::Align::Start, -1}, {kq::Label::Align::Center, 0}, {kq::Label::Align::End, 1}}) {
        TextScene t;
        auto& l = t.label("Ardan", {1000, 200});  // box from 40 to 1040 reference, 20 to 520 pixels
        l.alignX = align;
        auto shot = t.drawn();
        const auto [first, last] = inkColumns(shot.get(), 430, 530);
        ASSERT_GE(first, 0);
        const int middle = (first + last) / 2;
        if (side < 0) {
            // The box spans pixels 20 to 520. A few pixels are allowed at either end because a
            // glyph's ink need not touch the edge of its advance; the middle is (20 + 520) / 2 =
            // 270.
            EXPECT_LE(first, 24);
        } else if (side == 0) {
            EXPECT_NEAR(middle, 270, 3);
        } else {
            EXPECT_GE(last, 514);
        }
    }
}

TEST(Text, AnUnchangedLabelIsNotRasterisedAgainAndColourAloneDoesNotCount) {
    TextScene t;
    auto& l = t.label("Score 7/124");
    t.drawn();
    t.drawn();
    l.color = {1, 0.8f, 0.2f, 0.5f};
    auto shot = t.drawn();
    // Three draws and a new colour still make one render, so colour has to be applied when the
    // finished text is drawn, not when it is rasterised.
    EXPECT_EQ(t.painter.text().renders(), 1u);
    // The tint still shows: ink is now yellowish and half strong.
    bool tinted = false;
    for (int y = 430; y < 530 && !tinted; ++y) {
        for (int x = 0; x < shot->w && !tinted; ++x) {
            const auto p = pixelAt(shot.get(), x, y);
            // Over black at half strength, red comes to about 127 and blue to about 25. Untinted
            // white would have blue equal to red and fail.
            tinted = p.r > 100 && p.b < p.r / 2;
        }
    }
    EXPECT_TRUE(tinted);
    l.setText("Score 8/124");
    t.drawn();
    EXPECT_EQ(t.painter.text().renders(), 2u);
}

// Off screen, a big title lets its text go at once, a small caption keeps it a while; shown again, both look as
// they did.
TEST(Text, ABigLabelOffScreenIsLetGoAtOnceASmallOneStaysAWhile) {
    TextScene t;
    auto& title = t.label("KAVREN", {1000, 300});
    title.object().layout.anchoredPosition = {0, 500};
    title.fontSize = 200;
    title.outlineColor = {1, 0, 0, 1};
    title.outlineWidth = 6;
    auto& caption = t.label("max score:", {600, 100});
    caption.object().layout.anchoredPosition = {0, -500};
    caption.fontSize = 40;
    auto before = t.frame();
    ASSERT_EQ(t.painter.text().renders(), 2u);

    title.object().hide();
    caption.object().hide();
    // One frame with both hidden is enough for the title to be released but not the caption.
    t.frame();
    title.object().show();
    caption.object().show();
    auto after = t.frame();
    EXPECT_EQ(t.painter.text().renders(), 3u) << "only the title is laid out again";
    int differing = 0;
    for (int y = 0; y < after->h; ++y) {
        for (int x = 0; x < after->w; ++x) differing += kq::sdl::pixelRow(after.get(), y)[x] != kq::sdl::pixelRow(before.get(), y)[x];
    }
    EXPECT_EQ(differing, 0);

    caption.object().hide();
    // The title stays visible through these frames, so the one extra render afterwards can only be
    // the caption's.
    for (int i = 0; i < 130; ++i) t.frame();
    caption.object().show();
    t.frame();
    EXPECT_EQ(t.painter.text().renders(), 4u) << "the caption too is let go in the end";
}

}  // namespace

namespace {

// A label's text may be the four megabytes of a YAML file, its outline as wide as the content allows: what is laid
// out and drawn of it stays within 4096 pixels on a side, the first lines of it, and the frame is drawn.
struct Long {
    const char* name;
    bool wrap;
    float minFontSize;
};

class LongText : public ::testing::TestWithParam<Long> {};

TEST_P(LongText, IsLaidOutNoFurtherThanALabelCanShow) {
    TextScene t;
    std::string words;
    while (words.size() < (4u << 20)) words += GetParam().wrap ? "lorem ipsum dolor sit amet " : "loremipsumdolorsitamet";
    auto& l = t.label(words, {1080, 1920});
    l.wrap = GetParam().wrap;
    l.fontSize = 1000;
    l.minFontSize = GetParam().minFontSize;
    l.outlineWidth = 100;
    l.outlineColor = {1, 0, 0, 1};
    auto shot = t.drawn();
    const auto layout = t.painter.text().lastLayout(l);
    EXPECT_GT(layout.lines, 0);
    EXPECT_GT(layout.width, 0);
    EXPECT_LE(layout.width, 4096);
    EXPECT_LE(layout.height, 4096);
    EXPECT_GT(inkColumns(shot.get(), 0, shot->h).first, -1) << "nothing drawn";
}

// Scaled a hundredfold, an outline of the widest the content allows is 5,000 pixels: it is grown no wider than a
// block of text may be, at a resolution its cost allows, and the frame is drawn.
TEST(LongText, AnOutlineScaledFarUpStaysWithinTheBlock) {
    TextScene t;
    auto& l = t.label("KAVREN", {200, 100});
    l.fontSize = 60;
    l.outlineWidth = 100;
    l.outlineColor = {1, 0, 0, 1};
    l.object().layout.localScale = {100, 100, 1};
    auto shot = t.drawn();
    EXPECT_GT(t.painter.text().lastLayout(l).lines, 0);
    EXPECT_TRUE(kqtest::near(pixelAt(shot.get(), shot->w / 2, shot->h / 2), {255, 0, 0, 255})) << pixelAt(shot.get(), shot->w / 2, shot->h / 2);
}

INSTANTIATE_TEST_SUITE_P(Kinds, LongText,
                         ::testing::Values(Long{"Wrapped", true, 0}, Long{"WrappedShrinking", true, 1},
                                           Long{"OneLine", false, 0}, Long{"OneLineShrinking", false, 1}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
