#include <gtest/gtest.h>

#include <filesystem>

#include "app/game_types.h"
#include "modes/victory_game.h"
#include "platform/button.h"
#include "platform/clip_player.h"
#include "platform/panel_group.h"
#include "platform/scene_loader.h"
#include "support/fakes.h"

namespace {

class ShippedExtraModes : public ::testing::Test {
protected:
    void SetUp() override {
        kavren::app::registerGameTypes(registry);
        kq::SceneLoader(registry, *world.scene).load("scenes/main.yaml");
        world.scene->begin();
        screen = world.scene->find("Canvas/ExtraModes");
        ASSERT_NE(screen, nullptr);
        game = screen->get<kavren::VictoryGame>();
        ASSERT_NE(game, nullptr);
        // What the main menu's Modes button does.
        world.scene->find("Canvas/MainMenu")->hide();
        screen->show();
    }

    kq::Object* at(const std::string& path) const {
        kq::Object* o = world.scene->find("Canvas/ExtraModes/" + path);
        EXPECT_NE(o, nullptr) << path;
        return o;
    }
    // A finger on the middle of the object; the object that took the tap.
    kq::Object* tap(const kq::Object& o) { return world.scene->input().click(o.placement().world().center()); }
    void tapExpecting(kq::Object* o) { EXPECT_EQ(tap(*o), o) << o->path(); }

    kq::Registry registry;
    kqtest::World world{std::filesystem::path(KQ_GAME_BINARY).parent_path() / "data"};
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
    world.scene->advance(0.4);

    // Whatever the banks hold, tap the button that shows the right answer.
    kq::Object* right = nullptr;
    for (std::size_t i = 0; i < 4; ++i) {
        if (game->QuestionAnswer[i]->text() == game->currentQ->answersTest[0]) right = &game->butts[i]->object();
    }
    ASSERT_NE(right, nullptr);
    tapExpecting(right);
    world.scene->advance(0.5);
    ASSERT_TRUE(man->shownSelf());

    ASSERT_TRUE(game->currentQMan->answersMan[0] || game->currentQMan->answersMan[1]);
    tapExpecting(game->currentQMan->answersMan[0] ? game->ManBut : game->WomBut);
    world.scene->advance(0.5);
    ASSERT_TRUE(yes->shownSelf());

    tapExpecting(game->currentQYes->answersYes[0] ? game->YesBut : game->NoBut);
    world.scene->advance(0.5);
    EXPECT_EQ(game->arcScore, 3);
    EXPECT_EQ(game->arcText->text(), "3");
    EXPECT_TRUE(classic->shownSelf());
    EXPECT_FALSE(man->shownSelf());
    EXPECT_FALSE(yes->shownSelf());
    EXPECT_EQ(world.store.get("ScoreArc"), 3);
    EXPECT_EQ(game->maxArcText->text(), "Макс: 3");

    tapExpecting(at("CanArcade/Back"));
    EXPECT_FALSE(game->ArcadeBool);
    world.scene->advance(0.6);
    for (kq::Object* p : {classic, man, yes, arcade}) EXPECT_FALSE(p->shownSelf()) << p->path();
    EXPECT_TRUE(at("CanMenu")->get<kq::PanelGroup>()->catchesInput);
    // Back on the screen's menu, every mode can be entered again.
    tapExpecting(at("CanMenu/TestButton"));
    EXPECT_TRUE(classic->shownSelf());
    EXPECT_TRUE(at("CanClassic/Back")->shownSelf());
}

TEST_F(ShippedExtraModes, AMissRevealsTheRightAnswerAndContinueGoesOn) {
    tapExpecting(at("CanMenu/TestButton"));
    world.scene->advance(0.4);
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
    world.scene->advance(0.6);
    ASSERT_TRUE(at("CanLose")->shownSelf());
    // Nothing under the lose panel answers while it is up.
    EXPECT_NE(tap(*at("CanClassic/Back")), at("CanClassic/Back"));

    tapExpecting(at("CanLose/Card/ContinueButton"));
    EXPECT_FALSE(at("CanLose")->shownSelf());
    tapExpecting(at("CanClassic/Back"));
    world.scene->advance(0.6);
    EXPECT_FALSE(at("CanClassic")->shownSelf());
}

TEST_F(ShippedExtraModes, EveryButtonOfTheScreenSitsOnTheScreen) {
    const kq::Rect screenRect{0, 0, world.scene->referenceSize().x, world.scene->referenceSize().y};
    int buttons = 0;
    world.scene->walk([&](kq::Object& o) {
        if (o.get<kq::Button>() == nullptr || o.path().rfind("Canvas/ExtraModes/", 0) != 0) return;
        ++buttons;
        const kq::Rect r = o.placement().world();
        EXPECT_TRUE(screenRect.contains({r.x, r.y}) && screenRect.contains({r.x + r.w, r.y + r.h})) << o.path();
    });
    EXPECT_GT(buttons, 0);
}
