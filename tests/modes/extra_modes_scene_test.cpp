#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "modes/victory_game.h"
#include "platform/button.h"
#include "platform/clip_player.h"
#include "platform/panel_group.h"
#include "support/shipped_scene.h"

namespace {

class ShippedExtraModes : public ::testing::Test {
protected:
    void SetUp() override {
        s.begin();
        screen = &s.at("Canvas/ExtraModes");
        game = &s.component<kavren::VictoryGame>("Canvas/ExtraModes");
        // What the main menu's Modes button does.
        s.at("Canvas/MainMenu").hide();
        screen->show();
    }

    kq::Object* at(const std::string& path) const { return &s.at("Canvas/ExtraModes/" + path); }
    // A finger on the middle of the object; the object that took the tap.
    kq::Object* tap(const kq::Object& o) { return s.tap(o.path()); }
    void tapExpecting(const kq::Object* o) { s.press(o->path()); }
    // Whatever the banks hold, the test answer button that shows the right answer.
    kq::Object* rightTestButton() const {
        for (std::size_t i = 0; i < 4; ++i) {
            if (game->QuestionAnswer[i]->text() == game->currentQ->answersTest[0]) return &game->butts[i]->object();
        }
        ADD_FAILURE() << "no test button shows the right answer";
        return nullptr;
    }

    kqtest::ShippedScene s;
    kq::Object* screen = nullptr;
    kavren::VictoryGame* game = nullptr;
};

}  // namespace

TEST_F(ShippedExtraModes, AnArcadeCyclePlayedWithTaps) {
    kq::Object* classic = at("CanClassic");
    kq::Object* man = at("CanMan");
    kq::Object* yes = at("CanYes");
    kq::Object* arcade = at("CanArcade");

    tapExpecting(at("CanMenu/ArcadeButton"));
    EXPECT_TRUE(game->ArcadeBool);
    EXPECT_TRUE(classic->shownSelf());
    EXPECT_TRUE(arcade->shownSelf());
    EXPECT_FALSE(man->shownSelf());
    EXPECT_FALSE(yes->shownSelf());
    s.w.scene->advance(0.4);

    kq::Object* right = rightTestButton();
    ASSERT_NE(right, nullptr);
    tapExpecting(right);
    s.w.scene->advance(0.5);
    ASSERT_TRUE(man->shownSelf());

    ASSERT_TRUE(game->currentQMan->answersMan[0] || game->currentQMan->answersMan[1]);
    tapExpecting(game->currentQMan->answersMan[0] ? game->ManBut : game->WomBut);
    s.w.scene->advance(0.5);
    ASSERT_TRUE(yes->shownSelf());

    tapExpecting(game->currentQYes->answersYes[0] ? game->YesBut : game->NoBut);
    s.w.scene->advance(0.5);
    EXPECT_EQ(game->arcScore, 3);
    EXPECT_EQ(game->arcText->text(), "3");
    EXPECT_TRUE(classic->shownSelf());
    EXPECT_FALSE(man->shownSelf());
    EXPECT_FALSE(yes->shownSelf());
    EXPECT_EQ(s.w.store.get("ScoreArc"), 3);
    EXPECT_EQ(game->maxArcText->text(), "Макс: 3");

    tapExpecting(at("CanArcade/Back"));
    EXPECT_FALSE(game->ArcadeBool);
    s.w.scene->advance(0.6);
    for (kq::Object* p : {classic, man, yes, arcade}) EXPECT_FALSE(p->shownSelf()) << p->path();
    EXPECT_TRUE(at("CanMenu")->get<kq::PanelGroup>()->catchesInput);
    // Back on the screen's menu, every mode can be entered again.
    tapExpecting(at("CanMenu/TestButton"));
    EXPECT_TRUE(classic->shownSelf());
    EXPECT_TRUE(at("CanClassic/Back")->shownSelf());
}

// A miss at the run's yes/no step, then the lose panel's Again: the run starts over on the test panel, with the
// yes/no and man/woman panels gone and the score back at 0, and the test step answers again.
TEST_F(ShippedExtraModes, AgainAfterAMissAtTheArcadesYesNoStepStartsOverOnTheTestPanel) {
    kq::Object* classic = at("CanClassic");
    kq::Object* man = at("CanMan");
    kq::Object* yes = at("CanYes");
    tapExpecting(at("CanMenu/ArcadeButton"));
    s.w.scene->advance(0.4);
    tapExpecting(rightTestButton());
    s.w.scene->advance(0.5);
    tapExpecting(game->currentQMan->answersMan[0] ? game->ManBut : game->WomBut);
    s.w.scene->advance(0.5);
    ASSERT_TRUE(yes->shownSelf());
    ASSERT_NE(game->currentQYes->answersYes[0], game->currentQYes->answersYes[1]) << "a statement with one answer";

    tapExpecting(game->currentQYes->answersYes[0] ? game->NoBut : game->YesBut);
    s.w.scene->advance(0.6);
    ASSERT_TRUE(at("CanLose")->shownSelf());
    tapExpecting(at("CanLose/Card/AgainButton"));

    EXPECT_FALSE(at("CanLose")->shownSelf());
    EXPECT_TRUE(classic->shownSelf());
    EXPECT_FALSE(yes->shownSelf());
    EXPECT_FALSE(man->shownSelf());
    EXPECT_TRUE(game->ArcadeBool) << "still an arcade run";
    EXPECT_EQ(game->arcText->text(), "0");
    tapExpecting(rightTestButton());
    s.w.scene->advance(0.5);
    EXPECT_TRUE(man->shownSelf()) << "the run goes on from its first step";
    EXPECT_EQ(game->arcText->text(), "1");
}

TEST_F(ShippedExtraModes, AMissRevealsTheRightAnswerAndContinueGoesOn) {
    tapExpecting(at("CanMenu/TestButton"));
    s.w.scene->advance(0.4);
    std::size_t wrong = 4;
    for (std::size_t i = 0; i < 4; ++i) {
        // Every test answer's label sits on the button that plays the reveal.
        auto* player = game->QuestionAnswer[i]->object().parent()->get<kq::ClipPlayer>();
        ASSERT_NE(player, nullptr);
        EXPECT_TRUE(player->has("TrueAnswer"));
        if (game->QuestionAnswer[i]->text() != game->currentQ->answersTest[0]) wrong = i;
    }
    ASSERT_LT(wrong, 4u);
    tapExpecting(&game->butts[wrong]->object());
    s.w.scene->advance(0.6);
    ASSERT_TRUE(at("CanLose")->shownSelf());
    // Nothing under the lose panel answers while it is up.
    EXPECT_NE(tap(*at("CanClassic/Back")), at("CanClassic/Back"));

    // Continue plays a rewarded video first (its wiring is played in tests/ads); here the reward itself.
    game->Continue();
    EXPECT_FALSE(at("CanLose")->shownSelf());
    tapExpecting(at("CanClassic/Back"));
    s.w.scene->advance(0.6);
    EXPECT_FALSE(at("CanClassic")->shownSelf());
}

namespace {

// The lose panel's home button, beside Again: back to this screen's menu from the mode that missed, which then
// answers taps, with the missed run's point kept as its best and its score gone. The phone's Back key keeps the
// screen's own rule meanwhile: it quits, and presses nothing.
struct HomeCase {
    const char* name;
    const char* modeButton;
    const char* panel;    // the panel of the miss
    const char* bestKey;
    const char* bestLabel;
};
void PrintTo(const HomeCase& c, std::ostream* os) { *os << c.name; }

class ShippedModesHome : public ShippedExtraModes, public ::testing::WithParamInterface<HomeCase> {};

TEST_P(ShippedModesHome, HomeBesideAgainGoesBackToTheScreensMenuFromTheModeThatMissed) {
    const HomeCase& c = GetParam();
    const bool yesNo = std::string(c.panel) == "CanYes";
    tapExpecting(at(c.modeButton));
    s.w.scene->advance(0.4);
    if (yesNo) {
        tapExpecting(game->currentQYes->answersYes[0] ? game->YesBut : game->NoBut);
        s.w.scene->advance(0.6);
        tapExpecting(game->currentQYes->answersYes[0] ? game->NoBut : game->YesBut);
    } else {
        tapExpecting(rightTestButton());
        s.w.scene->advance(0.6);
        if (game->ArcadeBool) {  // the arcade has moved on to the man/woman panel: miss there
            tapExpecting(game->currentQMan->answersMan[0] ? game->WomBut : game->ManBut);
        } else {
            for (std::size_t i = 0; i < 4; ++i) {
                if (game->QuestionAnswer[i]->text() != game->currentQ->answersTest[0]) {
                    tapExpecting(&game->butts[i]->object());
                    break;
                }
            }
        }
    }
    s.w.scene->advance(0.6);
    ASSERT_TRUE(at("CanLose")->shownSelf());

    s.w.keys.press("escape");
    s.w.scene->frame(kq::Scene::kFrameStep);
    s.w.keys.release("escape");
    EXPECT_EQ(s.w.app.quits, 1) << "Back quits on this screen, lose panel or not";
    EXPECT_TRUE(at("CanLose")->shownSelf());

    tapExpecting(at("CanLose/Card/HomeButton"));
    EXPECT_FALSE(at("CanLose")->shownSelf());
    s.w.scene->advance(0.7);
    for (const char* panel : {"CanClassic", "CanMan", "CanYes", "CanArcade"}) EXPECT_FALSE(at(panel)->shownSelf()) << panel;
    EXPECT_FALSE(game->ArcadeBool);
    EXPECT_EQ(s.w.store.get(c.bestKey), 1) << "the missed run's point is the best";
    EXPECT_EQ(s.text(std::string("Canvas/ExtraModes/") + c.bestLabel), "Макс: 1");
    tapExpecting(at("CanMenu/TestButton"));  // the menu answers again
    EXPECT_TRUE(at("CanClassic")->shownSelf());
    EXPECT_EQ(game->TextScore[0]->text(), "0");
}

INSTANTIATE_TEST_SUITE_P(
    Modes, ShippedModesHome,
    ::testing::Values(HomeCase{"test", "CanMenu/TestButton", "CanClassic", "ScoreTest", "CanMenu/TestButton/Best"},
                      HomeCase{"yesNo", "CanMenu/YesNoButton", "CanYes", "ScoreYes", "CanMenu/YesNoButton/Best"},
                      HomeCase{"arcade", "CanMenu/ArcadeButton", "CanMan", "ScoreArc", "CanArcade/Best"}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace

TEST_F(ShippedExtraModes, EveryButtonOfTheScreenSitsOnTheScreen) {
    const kq::Rect screenRect{0, 0, s.w.scene->referenceSize().x, s.w.scene->referenceSize().y};
    int buttons = 0;
    s.w.scene->walk([&](kq::Object& o) {
        if (o.get<kq::Button>() == nullptr || o.path().rfind("Canvas/ExtraModes/", 0) != 0) return;
        ++buttons;
        const kq::Rect r = o.placement().world();
        EXPECT_TRUE(screenRect.contains({r.x, r.y}) && screenRect.contains({r.x + r.w, r.y + r.h})) << o.path();
    });
    EXPECT_GT(buttons, 0);
}
