/*
 * Checks the geometry of the shipped scene by comparing world rectangles of named objects, read
 * straight after begin() without opening any screen. Each test walks a table of object paths, and
 * the expectations are non-fatal, so one run reports every bad entry by its path.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/label.h"
#include "support/shipped_scene.h"

namespace {

using kqtest::ShippedScene;

// Strict comparisons, so rectangles that only share an edge do not overlap: x 0 with width 100
// against x 100 fails on 100 < 100. The order of the arguments makes no difference.
bool overlap(const kq::Rect& a, const kq::Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// Edges may coincide, so a rectangle lies inside itself. The order of the arguments matters here.
bool inside(const kq::Rect& inner, const kq::Rect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

// Slips seen on the shipped screens: each pair must stay apart.
TEST(ScreenLayout, ThingsThatUsedToCollideStayApart) {
    ShippedScene s;
    s.begin();
    const std::pair<const char*, const char*> apart[] = {
        {"Canvas/Settings/SoundRow", "Canvas/Settings/Card/SoundRule"},
        {"Canvas/ExtraModes/CanArcade/Bar", "Canvas/ExtraModes/CanClassic/Card"},
        {"Canvas/ExtraModes/CanArcade/Bar", "Canvas/ExtraModes/CanYes/Card"},
        {"Canvas/ExtraModes/CanArcade/Bar", "Canvas/ExtraModes/CanMan/Card"},
        {"Canvas/LosePanel/Lesson", "Canvas/LosePanel/Title"},
        {"Canvas/LosePanel/ScoreLine", "Canvas/LosePanel/AgainButton"},
        {"Canvas/ExtraModes/CanLose/Card/Lesson", "Canvas/ExtraModes/CanLose/Card/Subtitle"},
        {"Canvas/ExtraModes/CanLose/Card/ScoreLine", "Canvas/ExtraModes/CanLose/Card/AgainButton"},
        {"Canvas/PictureQuiz/Menu/PlayButton", "Canvas/PictureQuiz/Menu/BestValue"},
        {"Canvas/TextQuiz/Menu/PlayButton", "Canvas/TextQuiz/Menu/BestValue"},
    };
    for (auto [a, b] : apart) {
        EXPECT_FALSE(overlap(s.at(a).placement().world(), s.at(b).placement().world())) << a << " and " << b;
    }
}

// Rings, rows and panels that were cut off or spilled over now lie wholly where they belong.
TEST(ScreenLayout, ThingsLieWhollyInsideWhatHoldsThem) {
    ShippedScene s;
    s.begin();
    const kq::Rect screen{0, 0, 1080, 1920};
    // Pairs of object and holder; an empty holder path stands for the whole 1080 by 1920 screen.
    const std::pair<const char*, const char*> within[] = {
        {"Canvas/ExtraModes/CanClassic/Circle", ""},
        {"Canvas/ExtraModes/CanYes/Circle", ""},
        {"Canvas/ExtraModes/CanMan/Circle", ""},
        {"Canvas/Settings/SoundRow", "Canvas/Settings/Card"},
        {"Canvas/LosePanel/ContinueButton", "Canvas/LosePanel/Card"},
        {"Canvas/LosePanel/Lesson", "Canvas/LosePanel/Card"},
        {"Canvas/ExtraModes/CanLose/Card/ContinueButton", "Canvas/ExtraModes/CanLose/Card"},
        {"Canvas/Codex/Pages", ""},
    };
    for (auto [what, holder] : within) {
        // Tests the first character of the path, not the pointer, so the entry must be an empty
        // string and not null.
        const kq::Rect outer = *holder ? s.at(holder).placement().world() : screen;
        EXPECT_TRUE(inside(s.at(what).placement().world(), outer)) << what << " in " << (*holder ? holder : "the screen");
    }
}

// The bottom centre of the screens we lay out stays free for a banner strip.
TEST(ScreenLayout, TheBottomCentreIsLeftForABanner) {
    ShippedScene s;
    s.begin();
    // Spans x 240 to 840, centred on 540, and y 0 to 200 with y counted up from the bottom edge.
    // An object that starts exactly at y 200 is still clear of it.
    const kq::Rect strip{240, 0, 600, 200};
    for (const char* o : {"Canvas/Codex/Pages", "Canvas/Codex/Card2", "Canvas/LosePanel/Card",
                          "Canvas/ExtraModes/CanLose/Card", "Canvas/MainMenu/CodexButton"}) {
        EXPECT_FALSE(overlap(s.at(o).placement().world(), strip)) << o;
    }
}

}  // namespace
