#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "content/keys.h"
#include "lang/language_system.h"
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

}  // namespace
