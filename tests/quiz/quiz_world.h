#pragma once

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <type_traits>
#include <vector>

#include "content/keys.h"
#include "content/records.h"
#include "lang/language_system.h"
#include "platform/button.h"
#include "platform/clip_player.h"
#include "platform/image.h"
#include "platform/label.h"
#include "platform/panel_group.h"
#include "platform/sound_player.h"
#include "quiz/kavren_game.h"
#include "quiz/kavren_question.h"
#include "support/fakes.h"

namespace quiztest {

using kavren::KavrenGame;
using kavren::KavrenQuestion;

inline constexpr const char* kStart = "sounds/start.wav";
inline constexpr const char* kRight = "sounds/right.wav";
inline constexpr const char* kWrong = "sounds/wrong.wav";

// What sets the two quizzes apart, one row each; every other rule is the same, and the typed suites run it on both.
template <class Quiz>
struct QuizRow;
template <>
struct QuizRow<KavrenGame> {
    static constexpr const char* name = "Picture";
    static constexpr const char* bestKey = "Score1";
    static constexpr bool paysCoins = true;
    static constexpr bool hintReadsStore = false;  // it asks the language component
    // Here the unsuffixed names are the English ones.
    static constexpr auto englishRecords = &KavrenGame::questions;
    static constexpr auto russianRecords = &KavrenGame::questionsRus;
    static constexpr auto englishCurrent = &KavrenGame::currentQ;
    static constexpr auto russianCurrent = &KavrenGame::currentQRus;
};
template <>
struct QuizRow<KavrenQuestion> {
    static constexpr const char* name = "Text";
    static constexpr const char* bestKey = "Score2";
    static constexpr bool paysCoins = false;
    static constexpr bool hintReadsStore = true;
    // Here the unsuffixed names are the Russian ones.
    static constexpr auto englishRecords = &KavrenQuestion::questionsEngl;
    static constexpr auto russianRecords = &KavrenQuestion::questions;
    static constexpr auto englishCurrent = &KavrenQuestion::currentQEng;
    static constexpr auto russianCurrent = &KavrenQuestion::currentQ;
};

using Quizzes = ::testing::Types<KavrenGame, KavrenQuestion>;
struct QuizNames {
    template <class T>
    static std::string GetName(int) {
        return QuizRow<T>::name;
    }
};

// Record i of a language: its prompt and four answers, right one first ("right 2", "wrong 2b", ...).
inline std::array<std::string, 4> answersFor(int lang, int i) {
    const std::string n = std::to_string(i);
    if (lang == 1) return {"верно " + n, "мимо " + n + "а", "мимо " + n + "б", "мимо " + n + "в"};
    return {"right " + n, "wrong " + n + "a", "wrong " + n + "b", "wrong " + n + "c"};
}
inline std::string promptFor(int lang, int i) { return (lang == 1 ? "ru " : "en ") + std::to_string(i); }

// A quiz screen built by hand and wired as the shipped one is: menu panel, game area, marks, knives, win panel,
// a lose panel beside it, and small record arrays of each language. The scene texts of the score and coin labels
// are "scene" so a test sees whether the quiz has touched them.
template <class Quiz>
struct QuizWorld {
    static constexpr bool kPicture = std::is_same_v<Quiz, KavrenGame>;

    kqtest::World w;
    Quiz* quiz = nullptr;
    kq::Object* screen = nullptr;
    kq::Object* menu = nullptr;
    kq::Object* lose = nullptr;
    kq::Object* win = nullptr;
    std::array<kq::Object*, 4> buttons{};
    kq::Label* winCoins = nullptr;  // montxt2 of the picture quiz
    kavren::LanguageSystem lang;    // never in the scene: only its code is read

    explicit QuizWorld(int records = 3, int language = 0) {
        w.store.preset(kavren::keys::Language, language);
        lang.valuee = language;
        auto& assets = w.scene->assets();
        for (const char* c : {"ButGren", "ButRed", "checkTr", "false", "CanMenuAnim", "CanMenuAnimPlus"}) {
            assets.addClip(kq::Clip{.name = c, .duration = 0.6f});
        }
        kq::Material diss{.name = "diss", .kind = kq::Material::Kind::Dissolve};
        kq::Material rev{.name = "reverseDis", .kind = kq::Material::Kind::ReverseDissolve};
        assets.addMaterial(diss);
        assets.addMaterial(rev);

        screen = &w.object("Quiz");
        auto& q = screen->add<Quiz>();
        quiz = &q;
        screen->add<kq::SoundPlayer>();
        q.firee = assets.sound(kStart);
        q.clipTr = assets.sound(kRight);
        q.clipFl = assets.sound(kWrong);
        q.diss = assets.material("diss");
        q.reverseDis = assets.material("reverseDis");

        auto& game = w.object("Game", screen);
        q.TextScore = &label(game, "Score", "scene");
        if constexpr (kPicture) {
            q.SpawnImage = &game.addChild("Picture").template add<kq::Image>();
            q.montxt = &label(game, "Coins", "scene");
        } else {
            q.SpawnText = &label(game, "Question", "scene");
        }
        for (std::size_t i = 0; i < 4; ++i) {
            auto& b = game.addChild("Answer" + std::to_string(i));
            b.add<kq::Image>();
            q.butts[i] = &b.add<kq::Button>();
            clips(b, {"ButGren", "ButRed"});
            q.PersNames[i] = &label(b, "Label", "");
            buttons[i] = &b;
        }
        q.CheckTrue = &game.addChild("RightMark");
        clips(*q.CheckTrue, {"checkTr"});
        q.checKFalse = &game.addChild("WrongMark");
        clips(*q.checKFalse, {"false"});
        q.kunai1 = &game.addChild("Knife1");
        q.kunai2 = &game.addChild("Knife2");

        win = &w.object("Win", screen);
        win->hide();
        q.CanvasTrue = win;
        if constexpr (kPicture) {
            winCoins = &label(*win, "Coins", "scene");
            q.montxt2 = winCoins;
            q.langg = &lang;
        }

        menu = &w.object("Menu", screen);
        menu->add<kq::PanelGroup>();
        clips(*menu, {"CanMenuAnim", "CanMenuAnimPlus"});
        q.CanMenu = menu;
        q.MenuIm = &menu->addChild("MenuIm").template add<kq::Image>();
        q.MaxScore = &label(*menu, "BestValue", "scene");

        lose = &w.object("Lose");
        lose->hide();
        q.CanLose = lose;

        setRecords(records);
    }

    kq::Label& label(kq::Object& parent, const std::string& name, const std::string& text) {
        auto& l = parent.addChild(name).template add<kq::Label>();
        l.setText(text);
        return l;
    }
    void clips(kq::Object& o, std::initializer_list<const char*> names) {
        auto& p = o.add<kq::ClipPlayer>();
        for (const char* n : names) p.addClip(w.scene->assets().clip(n));
    }

    // Both languages' arrays get n records each.
    void setRecords(int n) {
        english().clear();
        russian().clear();
        for (int i = 0; i < n; ++i) {
            english().push_back(record<0>(i));
            russian().push_back(record<1>(i));
        }
    }
    template <int Lang>
    auto record(int i) {
        auto& assets = w.scene->assets();
        if constexpr (kPicture && Lang == 0) {
            return kavren::QuestionList{assets.sprite(promptFor(0, i)), answersFor(0, i)};
        } else if constexpr (kPicture) {
            return kavren::QuestionListRus{assets.sprite(promptFor(1, i)), answersFor(1, i)};
        } else if constexpr (Lang == 0) {
            return kavren::QuestionListModeEnglish{promptFor(0, i), answersFor(0, i)};
        } else {
            return kavren::QuestionListMode{promptFor(1, i), answersFor(1, i)};
        }
    }
    // Gives English record i other answers (entry 0 stays the right one).
    void setEnglishAnswers(std::size_t i, std::array<std::string, 4> answers) {
        if constexpr (kPicture) english()[i].answers = answers; else english()[i].answersEng = answers;
    }
    auto& english() {
        if constexpr (kPicture) return quiz->questions; else return quiz->questionsEngl;
    }
    auto& russian() {
        if constexpr (kPicture) return quiz->questionsRus; else return quiz->questions;
    }

    void start() { w.scene->begin(); }
    // Play from the menu, past the start sound.
    void play() {
        quiz->PlayGame();
        w.scene->advance(0.45);
    }
    void answer(int i) { quiz->ButtonAnswers(i); }
    // A right press and the wait for the next question.
    void answerRight() {
        answer(rightButton());
        w.scene->advance(0.5);
    }

    std::string prompt() const {
        if constexpr (kPicture) {
            return quiz->SpawnImage->sprite() ? quiz->SpawnImage->sprite()->path : "";
        } else {
            return quiz->SpawnText->text();
        }
    }
    std::array<std::string, 4> names() const {
        return {quiz->PersNames[0]->text(), quiz->PersNames[1]->text(), quiz->PersNames[2]->text(),
                quiz->PersNames[3]->text()};
    }
    // The button whose label shows the right answer of the question on screen, or -1.
    int rightButton() const {
        const int language = w.store.values().count("Language") ? w.store.values().at("Language") : 0;
        for (int i = 0; i < 4; ++i) {
            const std::string& text = quiz->PersNames[static_cast<std::size_t>(i)]->text();
            for (int r = 0; r < 64; ++r) {
                if (text == answersFor(language, r)[0]) return i;
            }
        }
        return -1;
    }
    int wrongButton() const { return rightButton() == 0 ? 1 : 0; }
    std::array<bool, 4> shownButtons() const {
        return {buttons[0]->shownSelf(), buttons[1]->shownSelf(), buttons[2]->shownSelf(), buttons[3]->shownSelf()};
    }
    std::string score() const { return quiz->TextScore->text(); }
    std::string best() const { return quiz->MaxScore->text(); }
    bool menuCatches() const { return menu->template get<kq::PanelGroup>()->catchesInput; }
    // Only draws ask for random numbers here, five each: the pool size each draw saw is the first of its five.
    std::vector<int> poolSizesDrawn() const {
        std::vector<int> out;
        for (std::size_t i = 0; i < w.random.asked.size(); i += 5) out.push_back(w.random.asked[i].second);
        return out;
    }
};

}  // namespace quiztest
