#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/game_types.h"
#include "app/runtime.h"
#include "content/keys.h"
#include "lang/language_system.h"
#include "platform/image.h"
#include "platform/label.h"
#include "platform/object.h"
#include "platform/scene.h"
#include "support/fakes.h"

namespace {

namespace fs = std::filesystem;
using kavren::keys::Language;

struct Fakes {
    kq::MemoryStore store;
    kqtest::ScriptedRandom random;
    kqtest::RecordingLog log;
    kqtest::RecordingAudio audio;
    kq::KeyState keys;
    kqtest::RecordingApp app;
    kq::Registry registry;  // loaded actions call through it, so it outlives the scene
    Fakes() { kavren::app::registerGameTypes(registry); }
    kq::Services services() { return {store, random, log, audio, keys, app}; }
};

std::unique_ptr<kq::Scene> load(Fakes& fakes, const fs::path& dataDir) {
    return kavren::app::loadScene(fakes.registry, fakes.services(), dataDir);
}

kq::Object* clickAt(kq::Scene& scene, const std::string& path) {
    kq::Object* target = scene.find(path);
    EXPECT_NE(target, nullptr) << path;
    return target != nullptr ? scene.input().click(target->placement().world().center()) : nullptr;
}

// The shipped panel, touched where a player touches it: the tiles take the taps over their flags and markers,
// and the backdrop keeps taps away from the screens beneath.
TEST(SettingsPanel, TilesSwitchTheLanguageAndTheCloseButtonHidesThePanel) {
    Fakes fakes;
    auto scene = load(fakes, KQ_BUNDLED_DATA);
    scene->begin();
    kq::Object* panel = scene->find("Canvas/Settings");
    ASSERT_NE(panel, nullptr);
    auto* lang = panel->get<kavren::LanguageSystem>();
    ASSERT_NE(lang, nullptr);
    EXPECT_EQ(lang->Rank->text(), "Rank");
    panel->show();

    EXPECT_EQ(clickAt(*scene, "Canvas/Settings/Card/Languages/Russian/Flag"),
              scene->find("Canvas/Settings/Card/Languages/Russian"));
    EXPECT_EQ(fakes.store.get(Language), 1);
    EXPECT_EQ(lang->Rank->text(), "Ранг");
    EXPECT_TRUE(scene->find("Canvas/Settings/Card/Languages/Russian/Marker")->shownSelf());
    EXPECT_FALSE(scene->find("Canvas/Settings/Card/Languages/English/Marker")->shownSelf());

    EXPECT_EQ(clickAt(*scene, "Canvas/Settings/Card/Languages/English/Marker/Check"),
              scene->find("Canvas/Settings/Card/Languages/English"));
    EXPECT_EQ(fakes.store.get(Language), 0);
    EXPECT_EQ(lang->Rank->text(), "Rank");
    EXPECT_TRUE(scene->find("Canvas/Settings/Card/Languages/English/Marker")->shownSelf());
    EXPECT_FALSE(scene->find("Canvas/Settings/Card/Languages/Russian/Marker")->shownSelf());

    EXPECT_EQ(scene->input().hitTest({40.0f, 1880.0f}), scene->find("Canvas/Settings/Backdrop"));

    clickAt(*scene, "Canvas/Settings/Card/CloseButton/Label");
    EXPECT_FALSE(panel->shownSelf());
}

// The switch reaches every screen of the shipped game: the labels the player sees elsewhere change, and both
// quizzes draw in the new language the next time they draw.
TEST(SettingsPanel, RussianDressesEveryScreenOfTheShippedGame) {
    Fakes fakes;
    auto scene = load(fakes, KQ_BUNDLED_DATA);
    scene->begin();
    scene->find("Canvas/Settings")->show();
    clickAt(*scene, "Canvas/Settings/Card/Languages/Russian/Flag");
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
