/*
 * Runs the shipped scene with a stored language and two stored best scores, opens the ranks
 * screen, and compares the first rank-up panel with the ladder drawn behind it. The expected title
 * is read from the ladder, so only the badge path and the caption are spelled out here. The store
 * is filled before begin(), so the scene starts with those values in place.
 */
#include <gtest/gtest.h>

#include <string>

#include "content/keys.h"
#include "platform/clip_player.h"
#include "platform/image.h"
#include "platform/label.h"
#include "support/shipped_scene.h"

namespace {

using kqtest::ShippedScene;

// The rank-up celebration names and shows the rank it celebrates, in the ladder's own words, and dims the ladder.
TEST(RankUp, ShowsTheBadgeAndNameOfTheRankReachedOverADimmedLadder) {
    struct Case {
        int language;
        int best1, best2;
        const char* badge;
    };
    for (const Case c : {Case{0, 6, 4, "pictures/ui/rank1.png"}, Case{0, 30, 25, "pictures/ui/rank2.png"},
                         Case{1, 150, 60, "pictures/ui/rank4.png"}}) {
        SCOPED_TRACE(c.badge);
        ShippedScene s;
        s.w.store.set(kavren::keys::Language, c.language);
        s.w.store.set(kavren::keys::Score1, c.best1);
        s.w.store.set(kavren::keys::Score2, c.best2);
        s.begin();
        s.press("Canvas/MainMenu/RanksButton");
        s.w.scene->advance(0.5);

        EXPECT_EQ(s.component<kq::Image>("Canvas/Ranks/RankUpPanel1/Burst").sprite()->path, c.badge);
        // The last rank with its Reached mark shown wins, which is the highest one. With no mark
        // shown the string stays empty, and the check below fails instead of letting two empty
        // titles match.
        std::string reachedTitle;
        for (int i = 1; i <= 4; ++i) {
            const std::string rank = "Canvas/Ranks/Rank" + std::to_string(i);
            if (s.at(rank + "/Reached").shownSelf()) reachedTitle = s.text(rank + "/Title");
        }
        EXPECT_FALSE(reachedTitle.empty());
        EXPECT_EQ(s.text("Canvas/Ranks/RankUpPanel1/Title"), reachedTitle);
        EXPECT_EQ(s.text("Canvas/Ranks/RankUpPanel1/Caption"), c.language == 0 ? "New rank!" : "Новый ранг!");

        // The dim may be larger than the 1080 by 1920 canvas but not smaller: x -10 with width
        // 1100 ends at 1090 and passes.
        const kq::Rect dim = s.at("Canvas/Ranks/RankUpPanel2/Dim").placement().world();
        EXPECT_LE(dim.x, 0.0f);
        EXPECT_LE(dim.y, 0.0f);
        EXPECT_GE(dim.x + dim.w, 1080.0f);
        EXPECT_GE(dim.y + dim.h, 1920.0f) << "the whole ladder lies under the dim";
    }
}

}  // namespace
