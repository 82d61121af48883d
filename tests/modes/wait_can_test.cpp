/*
 * Puts a WaitCan into a scene with the screen's panels and checks which clips its methods play and
 * when the panels are hidden. addWaitCan wires the fields before w.start(); a test then calls the
 * methods, compares w.clips with an exact list, and steps the scene's clock to either side of the
 * 0.6 s wait. Clips are recorded during the call itself, while hiding waits for the clock.
 */
#include <gtest/gtest.h>

#include "modes/modes_fixture.h"
#include "modes/wait_can.h"

using kavren::WaitCan;
using modestest::ModesWorld;
using modestest::PlayedClip;

namespace {

// A WaitCan beside the screen's VictoryGame, holding the screen's panels.
WaitCan& addWaitCan(ModesWorld& w) {
    auto& moves = w.screen->addChild("Moves").add<WaitCan>();
    moves.canvassss = w.classic;
    moves.canvasArc = w.arcade;
    // The same panel as canvassss, so a test that must tell the fading panel from the hidden one
    // has to point CanDelete elsewhere first.
    moves.CanDelete = w.classic;
    moves.canMenu = w.menu;
    moves.canssss = {w.classic, w.man, w.yes, w.arcade};
    return moves;
}

}  // namespace

TEST(WaitCan, FadesInStartClipsWithoutShowingAnything) {
    ModesWorld w;
    WaitCan& moves = addWaitCan(w);
    w.start();

    moves.CanACtive();
    moves.CanACtiveArcade();

    // Two calls leave three entries, the repeat included, so this fixes both order and count.
    const std::vector<PlayedClip> clips = {
        {"Screen/CanClassic", "canFadee", false},
        {"Screen/CanClassic", "canFadee", false},
        {"Screen/CanArcade", "canFadee", false},
    };
    EXPECT_EQ(w.clips, clips);
    EXPECT_FALSE(w.classic->shownSelf());
    EXPECT_FALSE(w.arcade->shownSelf());
}

TEST(WaitCan, MenuuFadesOnePanelAndHidesTheOtherSixTenthsLater) {
    ModesWorld w;
    WaitCan& moves = addWaitCan(w);
    moves.CanDelete = w.man;  // set up apart from the panel that fades
    w.classic->show();
    w.man->show();
    w.start();

    moves.Menuu();
    EXPECT_EQ(w.clips, (std::vector<PlayedClip>{{"Screen/CanClassic", "MenuFade", true}}));
    // 0.58 s stops just short of the wait and 0.02 s more reaches 0.6.
    w.scene->advance(0.58);
    EXPECT_TRUE(w.man->shownSelf());  // still up, and still taking taps, while it goes
    w.scene->advance(0.02);
    EXPECT_FALSE(w.man->shownSelf());
    EXPECT_TRUE(w.classic->shownSelf());
}

TEST(WaitCan, ArcadeMenuTakesTheRunAwayAndGivesTheMenuItsInputBack) {
    ModesWorld w;
    WaitCan& moves = addWaitCan(w);
    w.start();
    w.enterArcade();
    w.man->show();
    w.yes->show();
    w.game->CanRayBlock();
    // Without this precondition the last check could pass even if ArcadeMenu never touched the
    // menu's input.
    ASSERT_FALSE(ModesWorld::catches(w.menu));

    moves.ArcadeMenu();
    const std::vector<PlayedClip> fades = {
        {"Screen/CanClassic", "MenuFade", true},
        {"Screen/CanMan", "MenuFade", true},
        {"Screen/CanYes", "MenuFade", true},
        {"Screen/CanArcade", "MenuFade", true},
    };
    // Compared before the second press, so the list holds one press's fades.
    EXPECT_EQ(w.clips, fades);
    moves.ArcadeMenu();  // a second press within the fade changes nothing more when its own wait ends

    w.scene->advance(0.58);
    for (auto* p : {w.classic, w.man, w.yes, w.arcade}) EXPECT_TRUE(p->shownSelf()) << p->path();
    EXPECT_FALSE(ModesWorld::catches(w.menu));
    w.scene->advance(0.02);
    for (auto* p : {w.classic, w.man, w.yes, w.arcade}) EXPECT_FALSE(p->shownSelf()) << p->path();
    EXPECT_TRUE(ModesWorld::catches(w.menu));
}
