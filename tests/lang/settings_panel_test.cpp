#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <memory>
#include <string>
#include <vector>

#include "content/keys.h"
#include "lang/language_system.h"
#include "modes/victory_game.h"
#include "screens/lang_words.h"
#include "platform/image.h"
#include "platform/label.h"
#include "platform/object.h"
#include "platform/scene.h"
#include "support/shipped_scene.h"

namespace {

using kavren::keys::Language;

// The shipped panel, touched where a player touches it: the tiles take the taps over their flags and markers,
// and the backdrop keeps taps away from the screens beneath.
TEST(SettingsPanel, TilesSwitchTheLanguageAndTheCloseButtonHidesThePanel) {
    kqtest::ShippedScene s;
    s.begin();
    kq::Scene* scene = s.w.scene.get();
    kq::Object* panel = scene->find("Canvas/Settings");
    ASSERT_NE(panel, nullptr);
    auto* lang = panel->get<kavren::LanguageSystem>();
    ASSERT_NE(lang, nullptr);
    EXPECT_EQ(lang->Rank->text(), "Rank");
    panel->show();

    EXPECT_EQ(s.tap("Canvas/Settings/Card/Languages/Russian/Flag"),
              scene->find("Canvas/Settings/Card/Languages/Russian"));
    EXPECT_EQ(s.w.store.get(Language), 1);
    EXPECT_EQ(lang->Rank->text(), "Ранг");
    EXPECT_TRUE(scene->find("Canvas/Settings/Card/Languages/Russian/Marker")->shownSelf());
    EXPECT_FALSE(scene->find("Canvas/Settings/Card/Languages/English/Marker")->shownSelf());

    EXPECT_EQ(s.tap("Canvas/Settings/Card/Languages/English/Marker/Check"),
              scene->find("Canvas/Settings/Card/Languages/English"));
    EXPECT_EQ(s.w.store.get(Language), 0);
    EXPECT_EQ(lang->Rank->text(), "Rank");
    EXPECT_TRUE(scene->find("Canvas/Settings/Card/Languages/English/Marker")->shownSelf());
    EXPECT_FALSE(scene->find("Canvas/Settings/Card/Languages/Russian/Marker")->shownSelf());

    EXPECT_EQ(scene->input().hitTest({40.0f, 1880.0f}), scene->find("Canvas/Settings/Backdrop"));

    s.tap("Canvas/Settings/Card/CloseButton/Label");
    EXPECT_FALSE(panel->shownSelf());
}

// The switch reaches every screen of the shipped game: the labels the player sees elsewhere change, and both
// quizzes draw in the new language the next time they draw.
TEST(SettingsPanel, RussianDressesEveryScreenOfTheShippedGame) {
    kqtest::ShippedScene s;
    s.begin();
    kq::Scene* scene = s.w.scene.get();
    scene->find("Canvas/Settings")->show();
    s.tap("Canvas/Settings/Card/Languages/Russian/Flag");
    auto text = [&](const char* path) { return scene->find(path)->get<kq::Label>()->text(); };
    EXPECT_EQ(text("Canvas/LosePanel/Title"), "Ты\nПроиграл");
    EXPECT_EQ(text("Canvas/LosePanel/AgainButton/Label"), "Рестарт");
    EXPECT_EQ(text("Canvas/LosePanel/ContinueButton/Label"), "Продолжить");
    EXPECT_EQ(text("Canvas/PictureQuiz/Game/SkipButton/Label"), "Пропустить");
    EXPECT_EQ(text("Canvas/TextQuiz/Game/SkipButton/Label"), "Пропустить");
    EXPECT_EQ(text("Canvas/PictureQuiz/Menu/BestCaption"), "Макс:");
    EXPECT_EQ(text("Canvas/Ranks/Heading"), "Ранг");
    EXPECT_EQ(text("Canvas/Ranks/Rank4/Title"), "Ондрак");
    EXPECT_EQ(text("Canvas/MainMenu/RateButton/Label"), "Оценка");
    EXPECT_EQ(scene->find("Canvas/MainMenu/PictureMode")->get<kq::Image>()->sprite()->path,
              "pictures/ui/mode_picture_ru.png");
}

// Every label of the interface in the stored language, on every screen: a game started in Russian shows no Latin
// word, except on the few labels meant to (the title, the two-language captions of the settings) and in content
// that has one language only (the extra modes' banks; the rank-up title, dressed when it is shown). The language
// buttons then switch the extra modes' words both ways.
TEST(SettingsPanel, NoScreenKeepsEnglishWordsInRussian) {
    const std::set<std::string> meant = {
        "Canvas/MainMenu/Title", "Canvas/MainMenu/Subtitle", "Canvas/Settings/Card/LanguageCaption",
        "Canvas/Settings/Card/Languages/English/Name", "Canvas/Settings/SoundRow/Caption",
        "Canvas/Ranks/RankUpPanel1/Title"};
    kqtest::ShippedScene s;
    s.w.store.preset(Language, 1);
    s.begin();
    kq::Scene* scene = s.w.scene.get();
    auto* modes = scene->find("Canvas/ExtraModes")->get<kavren::VictoryGame>();
    ASSERT_NE(modes, nullptr);
    std::set<const kq::Label*> bankText = {modes->Spawnquestion, modes->SpawnquestionYes, modes->SpawnquestionMan};
    bankText.insert(modes->QuestionAnswer.begin(), modes->QuestionAnswer.end());
    const auto latin = [](const std::string& text) {
        for (std::size_t i = 0; i + 1 < text.size(); ++i) {
            if (std::isalpha(static_cast<unsigned char>(text[i])) && std::isalpha(static_cast<unsigned char>(text[i + 1])))
                return true;
        }
        return false;
    };
    std::vector<std::string> english;
    std::function<void(const kq::Object&)> walk = [&](const kq::Object& o) {
        const auto* label = o.get<kq::Label>();
        if (label != nullptr && !meant.contains(o.path()) && !bankText.contains(label) && latin(label->text()))
            english.push_back(o.path() + ": " + label->text());
        for (const auto& child : o.children()) walk(*child);
    };
    walk(*scene->find("Canvas"));
    EXPECT_EQ(english, std::vector<std::string>{});

    auto text = [&](const char* path) { return scene->find(path)->get<kq::Label>()->text(); };
    scene->find("Canvas/Settings")->show();
    s.tap("Canvas/Settings/Card/Languages/English/Flag");
    EXPECT_EQ(text("Canvas/ExtraModes/CanMenu/Title"), "More modes");
    EXPECT_EQ(text("Canvas/ExtraModes/CanLose/Card/AgainButton/Text"), "Again");
    s.tap("Canvas/Settings/Card/Languages/Russian/Flag");
    EXPECT_EQ(text("Canvas/ExtraModes/CanMenu/Title"), "Ещё режимы");
    EXPECT_EQ(text("Canvas/ExtraModes/CanYes/NoButton/Text"), "Нет");
}

// A word list that runs short or long against its labels gives the wrong words to every label after the gap (or
// leaves the last ones English), which the loader cannot see: each list of the shipped scene has one word a label
// in each language.
TEST(SettingsPanel, EveryWordListHasOneWordALabelInBothLanguages) {
    kqtest::ShippedScene s;
    int lists = 0;
    std::function<void(const kq::Object&)> walk = [&](const kq::Object& o) {
        if (const auto* words = o.get<kavren::LangWords>()) {
            ++lists;
            EXPECT_EQ(words->textsEng.size(), words->labels.size()) << o.path();
            EXPECT_EQ(words->textsRus.size(), words->labels.size()) << o.path();
        }
        for (const auto& child : o.children()) walk(*child);
    };
    walk(*s.w.scene->find("Canvas"));
    EXPECT_GE(lists, 2);
}

}  // namespace
