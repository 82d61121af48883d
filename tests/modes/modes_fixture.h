/*
 * Builds the extra-modes screen in memory, so that tests can drive VictoryGame without loading a
 * scene. ModesWorld's constructor hooks clip recording, registers the animation clips and then
 * wires the object tree. After that a test may still swap the question banks, and start() begins
 * the scene. What the game does is read back through the recorded clips, the panels' input flags
 * and the label texts.
 */
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "content/records.h"
#include "modes/victory_game.h"
#include "platform/button.h"
#include "platform/clip_player.h"
#include "platform/label.h"
#include "platform/panel_group.h"
#include "platform/scene.h"
#include "platform/sound_player.h"
#include "support/fakes.h"

namespace modestest {

// Equality compares all three fields, so a test can match a whole recorded sequence, including its
// order, against a literal list.
struct PlayedClip {
    std::string path;
    std::string clip;
    bool shown;  // whether the object was shown when the clip started
    friend bool operator==(const PlayedClip&, const PlayedClip&) = default;
};

// The right answer comes first and the record's number is in each text, so a drawn question can be
// told by what the labels show: record 1 gives "Test question 1", "Right 1", "Wrong 1a" and so on.
inline std::vector<kavren::ModTests> testBank(int n) {
    std::vector<kavren::ModTests> bank;
    for (int i = 0; i < n; ++i) {
        const std::string k = std::to_string(i);
        bank.push_back({"Test question " + k, {"Right " + k, "Wrong " + k + "a", "Wrong " + k + "b", "Wrong " + k + "c"}});
    }
    return bank;
}

// truth[0] judges the Yes button and truth[1] the No button. With the default pair, Yes is right
// and No is a miss for each record.
inline std::vector<kavren::ModYesNo> yesBank(int n, std::array<bool, 2> truth = {true, false}) {
    std::vector<kavren::ModYesNo> bank;
    for (int i = 0; i < n; ++i) bank.push_back({"Statement " + std::to_string(i), truth});
    return bank;
}

// The pair works as in yesBank: truth[0] is for ManBut, truth[1] for WomBut.
inline std::vector<kavren::ModManWoman> manBank(int n, std::array<bool, 2> truth = {true, false}) {
    std::vector<kavren::ModManWoman> bank;
    for (int i = 0; i < n; ++i) bank.push_back({"Who " + std::to_string(i), truth});
    return bank;
}

// The extra-modes screen built by hand, shaped like the shipped one: a menu, three stacked mode panels, the arcade
// bar and the lose panel, every field of VictoryGame wired. The mode panels start hidden, as in the game.
struct ModesWorld : kqtest::World {
    std::vector<PlayedClip> clips;  // with whether each object was shown, in place of the world's plain list

    // These point into the scene's tree and own nothing; build() fills them before the constructor
    // returns.
    kavren::VictoryGame* game = nullptr;
    kq::Object* screen = nullptr;
    kq::Object* menu = nullptr;
    kq::Object* classic = nullptr;
    kq::Object* man = nullptr;
    kq::Object* yes = nullptr;
    kq::Object* arcade = nullptr;
    kq::Object* lose = nullptr;

    ModesWorld() {
        // The callback keeps this, so a ModesWorld must stay at the address where it was built.
        scene->clipObserver = [this](const kq::Object& o, std::string_view clip) {
            clips.push_back({o.path(), std::string(clip), o.shownSelf()});
        };
        // Registered before build(), because giveClips() looks the clips up by name while the tree
        // is made.
        for (const char* name : {"canFadee", "MenuFade", "ManWomTrue", "ManWomFalse", "TrueAnswer"}) {
            scene->assets().addClip(kq::Clip{.name = name, .duration = 0.5f});
        }
        build();
    }

    // Kept apart from construction so that banks, stored scores and scripted random picks can be
    // set before the first questions are drawn.
    void start() { scene->begin(); }

    // What the arcade button of the shipped screen does.
    void enterArcade() {
        // The game's calls run first and the panel changes after them, so the visibility set here
        // is what remains.
        game->Playy();
        game->ArcadePlay();
        game->OffScores();
        man->hide();
        yes->hide();
        classic->show();
        arcade->show();
    }

    // Matches by full path, which keeps equally named children of different panels apart, and
    // returns the clips in the order they started.
    std::vector<std::string> clipsOn(const kq::Object* o) const {
        std::vector<std::string> out;
        for (auto& c : clips) {
            if (c.path == o->path()) out.push_back(c.clip);
        }
        return out;
    }
    // Meant for objects made by panel(): lose is built here without a PanelGroup, and the result
    // is not checked.
    static bool catches(const kq::Object* panel) { return panel->get<kq::PanelGroup>()->catchesInput; }
    std::vector<bool> fivePanelsCatch() const {
        return {catches(classic), catches(menu), catches(yes), catches(man), catches(arcade)};
    }
    // Index 0 is the classic panel, 1 man and 2 yes, the same order as backButss.
    std::vector<std::string> scoreTexts() const {
        return {game->TextScore[0]->text(), game->TextScore[1]->text(), game->TextScore[2]->text()};
    }
    kq::Object& answerButton(int i) const { return game->butts[static_cast<std::size_t>(i)]->object(); }

private:
    kq::Object& panel(const char* name, bool shown) {
        kq::Object& o = screen->addChild(name);
        o.add<kq::PanelGroup>();
        giveClips(o, {"canFadee", "MenuFade"});
        o.setShown(shown);
        return o;
    }
    void giveClips(kq::Object& o, std::initializer_list<const char*> names) {
        auto& player = o.add<kq::ClipPlayer>();
        for (const char* n : names) player.addClip(scene->assets().clip(n));
    }
    kq::Label& label(kq::Object& parent, const char* name) { return parent.addChild(name).add<kq::Label>(); }
    kq::Object& truthButton(kq::Object& parent, const char* name) {
        kq::Object& b = parent.addChild(name);
        b.add<kq::Button>();
        giveClips(b, {"ManWomTrue", "ManWomFalse"});
        return b;
    }

    void build() {
        screen = &scene->root().addChild("Screen");
        game = &screen->add<kavren::VictoryGame>();
        screen->add<kq::SoundPlayer>();
        auto& g = *game;

        menu = &panel("CanMenu", true);
        g.MaxScoreTest = &label(*menu, "BestTest");
        g.MaxScoreYes = &label(*menu, "BestYes");
        g.MaxScoreMan = &label(*menu, "BestMan");
        g.maxWord = "Макс: ";  // as the shipped scene has it

        classic = &panel("CanClassic", false);
        g.Spawnquestion = &label(*classic, "Question");
        // Button i and text i must belong together, since the game judges a press by index.
        for (std::size_t i = 0; i < 4; ++i) {
            kq::Object& b = classic->addChild("Answer" + std::to_string(i));
            g.butts[i] = &b.add<kq::Button>();
            giveClips(b, {"ManWomTrue", "ManWomFalse", "TrueAnswer"});
            g.QuestionAnswer[i] = &label(b, "Text");
        }
        g.TextScore[0] = &label(*classic, "Score");
        g.backButss[0] = &classic->addChild("Back");
        g.classicCircle = &classic->addChild("Circle");

        man = &panel("CanMan", false);
        g.SpawnquestionMan = &label(*man, "Question");
        g.ManBut = &truthButton(*man, "Man");
        g.WomBut = &truthButton(*man, "Woman");
        g.TextScore[1] = &label(*man, "Score");
        g.backButss[1] = &man->addChild("Back");
        g.manCircle = &man->addChild("Circle");

        yes = &panel("CanYes", false);
        g.SpawnquestionYes = &label(*yes, "Question");
        g.YesBut = &truthButton(*yes, "Yes");
        g.NoBut = &truthButton(*yes, "No");
        g.TextScore[2] = &label(*yes, "Score");
        g.backButss[2] = &yes->addChild("Back");
        g.yesCircle = &yes->addChild("Circle");

        arcade = &panel("CanArcade", false);
        g.arcText = &label(*arcade, "Score");
        g.maxArcText = &label(*arcade, "Best");
        g.backArcade = &arcade->addChild("Back");
        g.backArcade->hide();

        // Made without panel(), so it has no PanelGroup and no clips; tests look only at whether
        // it is shown.
        lose = &screen->addChild("CanLose");
        lose->hide();

        g.CanMenu = menu;
        g.CanLose = lose;
        g.CanClassic = classic;
        g.CanMan = man;
        g.CanYes = yes;
        g.CanArcade = arcade;
        g.clipTrue = scene->assets().sound("sounds/right.wav");
        g.clipFalse = scene->assets().sound("sounds/wrong.wav");
        // Default banks of three records per mode; a test that needs others replaces them before
        // start().
        g.questionsTestss = testBank(3);
        g.questionsYesNo = yesBank(3);
        g.questionsManWoman = manBank(3);
    }
};

}  // namespace modestest
