#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/game_types.h"
#include "app/runtime.h"
#include "content/keys.h"
#include "lang/language_system.h"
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

struct TempDir {
    fs::path path;
    explicit TempDir(const std::string& name) : path(fs::temp_directory_path() / name) { fs::remove_all(path); }
    ~TempDir() { fs::remove_all(path); }
};

std::string read(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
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

// The wiring that waits for the other screens, pasted in as it will be once they are merged, against a tree that
// holds exactly the agreed objects.
TEST(SettingsPanel, TheWaitingWiringReachesTheAgreedObjects) {
    const fs::path source = KQ_BUNDLED_DATA;
    const TempDir temp("kq-lang-wiring-" + std::to_string(::getpid()));
    const fs::path& dir = temp.path;
    fs::create_directories(dir / "scenes/screens");
    fs::create_directories(dir / "pictures");
    fs::copy(source / "fonts", dir / "fonts", fs::copy_options::recursive);
    fs::copy(source / "pictures/ui", dir / "pictures/ui", fs::copy_options::recursive);
    fs::copy(source / "scenes/screens/settings_sound.yaml", dir / "scenes/screens/settings_sound.yaml");

    std::string settings = read(source / "scenes/screens/settings.yaml");
    const std::string begin = "      # language wiring: begin\n";
    const std::string end = "      # language wiring: end\n";
    const auto from = settings.find(begin);
    const auto to = settings.find(end);
    ASSERT_NE(from, std::string::npos);
    ASSERT_NE(to, std::string::npos);
    settings.replace(from, to + end.size() - from, read(source / "scenes/screens/settings_language.yaml.pending"));
    std::ofstream(dir / "scenes/screens/settings.yaml") << settings;

    const char* const leaf = "components: [{type: Label}]";
    std::ofstream(dir / "scenes/main.yaml") << R"(reference: [1080, 1920]
objects:
  - name: Canvas
    rect: {stretch: true}
    children:
      - name: MainMenu
        children:
          - {name: PictureMode, components: [{type: Image}]}
          - {name: TextMode, components: [{type: Image}]}
          - {name: RateButton, children: [{name: Label, )" << leaf << R"(}]}
      - name: PictureQuiz
        children:
          - {name: Menu, children: [{name: BestCaption, )" << leaf << R"(}, {name: BestValue, )" << leaf << R"(}]}
          - {name: Game, children: [{name: SkipButton, children: [{name: Label, )" << leaf << R"(}]}]}
      - name: TextQuiz
        children:
          - {name: Menu, children: [{name: BestCaption, )" << leaf << R"(}, {name: BestValue, )" << leaf << R"(}]}
          - {name: Game, children: [{name: SkipButton, children: [{name: Label, )" << leaf << R"(}]}]}
      - name: LosePanel
        children:
          - {name: Title, )" << leaf << R"(}
          - {name: AgainButton, children: [{name: Label, )" << leaf << R"(}]}
          - {name: ContinueButton, children: [{name: Label, )" << leaf << R"(}]}
      - name: Ranks
        children:
          - {name: Heading, )" << leaf << R"(}
          - {name: Rank1, children: [{name: Title, )" << leaf << R"(}]}
          - {name: Rank2, children: [{name: Title, )" << leaf << R"(}]}
          - {name: Rank3, children: [{name: Title, )" << leaf << R"(}]}
          - {name: Rank4, children: [{name: Title, )" << leaf << R"(}]}
      - include: scenes/screens/settings.yaml
)";

    Fakes fakes;
    std::unique_ptr<kq::Scene> scene;
    ASSERT_NO_THROW(scene = load(fakes, dir));
    const kq::TypeInfo* type = fakes.registry.find("LanguageSystem");
    ASSERT_NE(type, nullptr);
    auto* lang = scene->find("Canvas/Settings")->get<kavren::LanguageSystem>();
    ASSERT_NE(lang, nullptr);

    const std::map<std::string, std::vector<std::string>> agreed = {
        {"LanEng", {"Canvas/Settings/Card/Languages/English/Marker"}},
        {"LanRus", {"Canvas/Settings/Card/Languages/Russian/Marker"}},
        {"rateUs", {"Canvas/MainMenu/RateButton/Label"}},
        {"ImageMode", {"Canvas/MainMenu/PictureMode"}},
        {"QuestionMode", {"Canvas/MainMenu/TextMode"}},
        {"Rank", {"Canvas/Ranks/Heading"}},
        {"rankTitleLabel", {"Canvas/Ranks/Rank1/Title", "Canvas/Ranks/Rank2/Title", "Canvas/Ranks/Rank3/Title",
                            "Canvas/Ranks/Rank4/Title"}},
        {"maxscore1", {"Canvas/PictureQuiz/Menu/BestCaption"}},
        {"maxscore2", {"Canvas/TextQuiz/Menu/BestCaption"}},
        {"maxscore1val", {"Canvas/PictureQuiz/Menu/BestValue"}},
        {"maxscore2val", {"Canvas/TextQuiz/Menu/BestValue"}},
        {"skipp", {"Canvas/PictureQuiz/Game/SkipButton/Label"}},
        {"skipp2", {"Canvas/TextQuiz/Game/SkipButton/Label"}},
        {"YouLosee", {"Canvas/LosePanel/Title"}},
        {"Again", {"Canvas/LosePanel/AgainButton/Label"}},
        {"Continue", {"Canvas/LosePanel/ContinueButton/Label"}},
    };
    for (const auto& [field, paths] : agreed) {
        SCOPED_TRACE(field);
        const kq::FieldInfo* info = type->field(field);
        ASSERT_NE(info, nullptr);
        std::vector<std::string> wired;
        for (const kq::Object* o : info->view(lang).objects) wired.push_back(o != nullptr ? o->path() : "-");
        EXPECT_EQ(wired, paths);
    }
    EXPECT_EQ(lang->ranRusF->path, "fonts/RobotoCondensed-Bold.ttf");
    EXPECT_EQ(lang->ImRus->path, "pictures/ui/mode_picture_ru.png");

    scene->begin();
    lang->valueRus();
    EXPECT_EQ(scene->find("Canvas/LosePanel/Title")->get<kq::Label>()->text(), "Ты\nПроиграл");
}

}  // namespace
