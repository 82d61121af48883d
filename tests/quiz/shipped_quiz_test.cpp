#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/game_types.h"
#include "app/runtime.h"
#include "platform/button.h"
#include "platform/label.h"
#include "platform/panel_group.h"
#include "quiz/kavren_game.h"
#include "quiz/kavren_question.h"
#include "support/fakes.h"

// The shipped scene from the build's data folder, played with the pointer: proves the screens are wired.

namespace {

struct ShippedGame {
    kq::Registry registry;  // outlives the scene: its actions call through it
    kqtest::World w;

    ShippedGame() {
        kavren::app::registerGameTypes(registry);
        const auto data = std::filesystem::path(KQ_GAME_BINARY).parent_path() / "data";
        w.scene = kavren::app::loadScene(registry, w.scene->services(), data);
        w.scene->clipObserver = [this](const kq::Object& o, std::string_view clip) {
            w.clips.emplace_back(o.path(), std::string(clip));
        };
        w.scene->begin();
    }
    kq::Object& at(const std::string& path) {
        kq::Object* o = w.scene->find(path);
        if (o == nullptr) throw std::runtime_error("no object " + path);
        return *o;
    }
    // A press and release in the middle of the object, as a finger would.
    void tap(const std::string& path) {
        const kq::Vec2 p = at(path).placement().world().center();
        EXPECT_EQ(w.scene->input().click(p), &at(path)) << "something else took the tap on " << path;
    }
    std::string text(const std::string& path) { return at(path).get<kq::Label>()->text(); }
};

// Random at its lower bound puts the right answer on the first button and a wrong one on the second.
TEST(ShippedScene, PictureQuizRightThenWrongThenAgain) {
    ShippedGame g;
    g.tap("Canvas/MainMenu/PictureMode");
    EXPECT_TRUE(g.at("Canvas/PictureQuiz").shownSelf());
    EXPECT_FALSE(g.at("Canvas/MainMenu").shownSelf());

    g.tap("Canvas/PictureQuiz/Menu/PlayButton");
    g.w.scene->advance(0.5);
    auto* quiz = g.at("Canvas/PictureQuiz").get<kavren::KavrenGame>();
    ASSERT_NE(quiz->currentQ, nullptr);
    EXPECT_EQ(g.text("Canvas/PictureQuiz/Game/Answers/Answer0/Label"), quiz->currentQ->answers[0]);

    g.tap("Canvas/PictureQuiz/Game/Answers/Answer0");
    EXPECT_EQ(g.text("Canvas/PictureQuiz/Game/TopBar/Score"), "1/124");
    EXPECT_EQ(g.text("Canvas/PictureQuiz/Game/TopBar/Coins/Value"), "1");
    EXPECT_EQ(g.w.store.get("Mon1"), 1);
    g.w.scene->advance(0.5);

    g.tap("Canvas/PictureQuiz/Game/Answers/Answer1");
    g.w.scene->advance(0.4);
    EXPECT_TRUE(g.at("Canvas/LosePanel").shownSelf());
    EXPECT_EQ(g.w.store.get("Score1"), 1);
    EXPECT_EQ(g.w.soundPaths(), (std::vector<std::string>{"sounds/start.wav", "sounds/right.wav", "sounds/wrong.wav"}));

    g.tap("Canvas/LosePanel/AgainButton");
    EXPECT_FALSE(g.at("Canvas/LosePanel").shownSelf());
    EXPECT_EQ(g.text("Canvas/PictureQuiz/Game/TopBar/Score"), "0/124");
    EXPECT_EQ(g.text("Canvas/PictureQuiz/Menu/BestValue"), "1");
}

TEST(ShippedScene, TextQuizRightAnswerThenHome) {
    ShippedGame g;
    g.tap("Canvas/MainMenu/TextMode");
    g.tap("Canvas/TextQuiz/Menu/PlayButton");
    g.w.scene->advance(0.5);
    g.tap("Canvas/TextQuiz/Game/Answers/Answer0");
    EXPECT_EQ(g.text("Canvas/TextQuiz/Game/TopBar/Score"), "1/105");
    EXPECT_EQ(g.w.store.get("Score2"), 1);
    EXPECT_EQ(g.w.store.get("Mon1"), 0);

    g.w.scene->advance(0.5);
    g.tap("Canvas/TextQuiz/Game/TopBar/BackButton");
    EXPECT_TRUE(g.at("Canvas/TextQuiz/Menu").get<kq::PanelGroup>()->catchesInput);
    g.tap("Canvas/TextQuiz/Menu/HomeButton");
    EXPECT_TRUE(g.at("Canvas/MainMenu").shownSelf());
    EXPECT_FALSE(g.at("Canvas/TextQuiz").shownSelf());
}

}  // namespace
