/*
 * Loads the main scene with a stored total of ten points, opens the rank screen by hand and checks
 * the ladder, the celebration and the way back to the menu. The checks follow one timeline, so
 * each relies on the scene time advanced before it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/keys.h"
#include "platform/clip_player.h"
#include "platform/image.h"
#include "platform/label.h"
#include "support/shipped_scene.h"

namespace {

using kqtest::ShippedScene;

// The path must name an object that carries a Label, because the result of get is dereferenced
// directly.
std::string text(ShippedScene& s, const std::string& path) { return s.at(path).get<kq::Label>()->text(); }

// Opening the rank screen the way the menu's rank button does, right after the tenth point.
TEST(RankScreen, OpeningRefreshesTheLadderAndCelebratesAThresholdWhileBackStaysReachable) {
    ShippedScene s("scenes/main.yaml");
    // The two scores count together: 6 + 4 = 10 meets the first rank's 10 exactly and falls short
    // of the second's 50.
    s.w.store.set(kavren::keys::Score1, 6);
    s.w.store.set(kavren::keys::Score2, 4);
    s.w.scene->begin();
    EXPECT_EQ(text(s, "Canvas/Ranks/Rank1/Progress"), "") << "empty, as authored, until the screen opens";

    s.at("Canvas/MainMenu").hide();
    s.at("Canvas/Ranks").show();
    s.at("Main Camera").get<kq::ClipPlayer>()->play("RanksOpen");
    // The ladder is still blank before this step; one frame is enough to fill it and start both
    // panels.
    s.w.scene->frame(kq::Scene::kFrameStep);

    EXPECT_EQ(text(s, "Canvas/Ranks/Rank1/Progress"), "10/10");
    EXPECT_EQ(text(s, "Canvas/Ranks/Rank2/Progress"), "10/50");
    EXPECT_FALSE(s.at("Canvas/Ranks/Rank1/Lock").shownSelf());
    EXPECT_TRUE(s.at("Canvas/Ranks/Rank1/Reached").shownSelf());
    EXPECT_TRUE(s.at("Canvas/Ranks/Rank2/Lock").shownSelf());
    // Matches whole log lines, so a line such as "10/10" would not count.
    EXPECT_EQ(std::count(s.w.log.lines.begin(), s.w.log.lines.end(), "10"), 1);
    EXPECT_EQ(s.w.clipsOn("Canvas/Ranks/RankUpPanel2"), (std::vector<std::string>{"RankGame"}));
    EXPECT_EQ(s.w.clipsOn("Canvas/Ranks/RankUpPanel1"), (std::vector<std::string>{"RankGame"}));

    s.w.scene->advance(0.5);
    EXPECT_EQ(s.w.clipsOn("Canvas/Ranks/RankUpPanel2/Burst"), (std::vector<std::string>{"RankGlow"}));
    EXPECT_EQ(s.w.clipsOn("Canvas/Ranks/RankUpPanel1/Burst"), (std::vector<std::string>{"RankSwoosh"}));
    EXPECT_GT(s.at("Canvas/Ranks/RankUpPanel1").placement().scale.x, 0.9f) << "the card is up";

    // The celebration covers the middle of the screen but lets touches through.
    EXPECT_EQ(s.tap("Canvas/Ranks/Back"), &s.at("Canvas/Ranks/Back"));
    // No time is advanced after the tap, so the switch back to the menu must happen within the tap
    // itself.
    EXPECT_FALSE(s.at("Canvas/Ranks").shownSelf());
    EXPECT_TRUE(s.at("Canvas/MainMenu").shownSelf());

    s.w.scene->advance(1.0);
    // Nothing clears the list of sounds during the test, so the count covers the whole
    // celebration, about 1.5 seconds from opening.
    const auto sounds = s.w.soundPaths();
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "sounds/rank.wav"), 5) << "once with the panels, four in the run";
}

}  // namespace
