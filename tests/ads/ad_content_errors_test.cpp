#include <gtest/gtest.h>
#include <stdio.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>

#include "app/program_run.h"
#include "support/content_folder.h"

// A reference that an ad or reward component needs, missing from the shipped content: `--check` of the real
// program names the file and line and stops with status 2, like every other content mistake.

namespace {

namespace fs = std::filesystem;

struct AdContentCase {
    const char* name;
    const char* file;  // below scenes/screens/
    const char* from;
    const char* to;
    const char* component;  // the component's type: its line is the one named
    const char* expected;   // what the message says after "FILE:LINE: "
};
void PrintTo(const AdContentCase& c, std::ostream* os) { *os << c.name; }

std::string read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A copy of the shipped content (links would lead outside the folder, which the game refuses) for a case to spoil.
struct SpoiledContent {
    kqtest::ContentFolder folder;
    fs::path dir = folder / "data";
    SpoiledContent() { fs::copy(KQ_BUNDLED_DATA, dir, fs::copy_options::recursive); }
};

kqtest::ProgramRun check(const fs::path& data) {
    return kqtest::runGame("env", "--check --data " + kqtest::shellQuote(data.string()) + " --prefs " +
                                      kqtest::shellQuote((data / "prefs.db").string()));
}

class AdContent : public ::testing::TestWithParam<AdContentCase> {};

TEST_P(AdContent, AMissingReferenceIsAContentErrorAtItsLine) {
    const AdContentCase& c = GetParam();
    SpoiledContent content;
    const fs::path file = content.dir / "scenes/screens" / c.file;
    std::string text = read(file);
    const auto at = text.find(c.from);
    ASSERT_NE(at, std::string::npos) << "the shipped " << c.file << " no longer has: " << c.from;
    text.replace(at, std::string(c.from).size(), c.to);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    // The component's own line: where its mapping starts.
    const auto starts = text.find(std::string("type: ") + c.component);
    ASSERT_NE(starts, std::string::npos);
    const auto line = 1 + std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(starts), '\n');

    const kqtest::ProgramRun r = check(content.dir);
    EXPECT_EQ(r.status, 2) << r.output;
    const std::string where = std::string("scenes/screens/") + c.file + ":" + std::to_string(line) + ": ";
    EXPECT_EQ(r.output.rfind(where + c.expected, 0), 0u) << r.output;
}

const AdContentCase kCases[] = {
    {"noAnimee", "picture_quiz.yaml", "{type: HelpMob, animee: Canvas/PictureQuiz,", "{type: HelpMob,", "HelpMob,",
     "expected field \"animee\" of HelpMob, found none"},
    {"noAnimee2", "lose_panel.yaml", "{type: HelpMob2, animee: Canvas/PictureQuiz, animee2: Canvas/TextQuiz,",
     "{type: HelpMob2, animee: Canvas/PictureQuiz,", "HelpMob2", "expected field \"animee2\" of HelpMob2, found none"},
    {"noPanel", "lose_panel.yaml", "Can1: Canvas/PictureQuiz,\n             Can2: Canvas/TextQuiz,",
     "Can1: Canvas/PictureQuiz,", "HelpMob2", "expected field \"Can2\" of HelpMob2, found none"},
    {"noContinuePanel", "lose_panel.yaml",
     "CanvasGame: Canvas/PictureQuiz, CanvasQuestion: Canvas/TextQuiz,", "CanvasGame: Canvas/PictureQuiz,",
     "ContinueReward", "expected field \"CanvasQuestion\" of ContinueReward, found none"},
    {"noButtonOnItsObject", "picture_quiz.yaml",
     "{type: Button}\n                  - {type: RewardedAdsScript, HelpSkill: Canvas/PictureQuiz,",
     "{type: RewardedAdsScript, HelpSkill: Canvas/PictureQuiz,", "RewardedAdsScript",
     "expected a Button beside RewardedAdsScript on \"Canvas/PictureQuiz/Game/PictureCard/QuickHint\", found none"},
    {"noBannerButton", "settings_banner.yaml", "        _hideBannerButton: Canvas/Settings/BannerRow/HideBanner\n",
     "", "bannerPlacement", "expected field \"_hideBannerButton\" of bannerPlacement, found none"},
};

INSTANTIATE_TEST_SUITE_P(Cases, AdContent, ::testing::ValuesIn(kCases),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
