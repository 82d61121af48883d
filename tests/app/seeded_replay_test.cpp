#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/drive_script.h"
#include "fault/game_process.h"
#include "support/content_folder.h"

// A seed makes a whole session replay: the same script with the same seed draws the same questions, deals the
// same answers, loads and shows the same ads, and so plays, sounds and logs the same, event for event.

namespace {

namespace fs = std::filesystem;

// Every screen's way through the shipped game, asking after each step what happened and what is shown.
const char* kSession = R"(advance 3
ads
ads close
events
click Canvas/MainMenu/PictureMode
advance 1
click Canvas/PictureQuiz/Menu/PlayButton
advance 1
sprite KavrenGame.SpawnImage
text KavrenGame.PersNames[0]
text KavrenGame.PersNames[1]
click KavrenGame.butts[0]
advance 0.6
click KavrenGame.butts[1]
advance 0.6
click KavrenGame.butts[2]
advance 0.6
text KavrenGame.TextScore
events
call KavrenGame.Again
click KavrenGame.butts[3]
advance 0.6
call HelpMob.UserChoseToWatchAd
advance 1
ads watch
advance 1
shown KavrenGame.butts[0]
shown KavrenGame.butts[1]
ads
events
call KavrenGame.ExitMenu
advance 1
call KavrenQuestion.PlayGame
advance 1
text KavrenQuestion.SpawnText
text KavrenQuestion.PersNames[0]
click KavrenQuestion.butts[1]
advance 0.6
click KavrenQuestion.butts[2]
advance 0.6
text KavrenQuestion.TextScore
events
call VictoryGame.ArcadePlay
text VictoryGame.Spawnquestion
text VictoryGame.QuestionAnswer[0]
call VictoryGame.ButtonAnswers 0
advance 1
text VictoryGame.SpawnquestionMan
call VictoryGame.ButtonAnswersManTT
advance 1
text VictoryGame.SpawnquestionYes
call VictoryGame.ButtonAnswersYesF
advance 1
text VictoryGame.arcText
events
call AdsReward.GameOver
advance 3
ads
events
quit
)";

std::vector<std::string> play(unsigned seed, const fs::path& folder) {
    const kqfault::GameRun run = kqfault::runGame(
        {.args = {"--drive", "--headless", "--seed", std::to_string(seed), "--prefs", (folder / "prefs.db").string()},
         .input = kSession});
    EXPECT_TRUE(run.exitedWith(0)) << run.out;
    return kqtest::answerLines(run.out);
}

TEST(SeededReplay, TheSameSeedPlaysTheSameSessionEventForEvent) {
    kqtest::ContentFolder first, second, other;
    const auto commands = kqtest::answerLines(kSession);
    const auto once = play(41, first.path());
    const auto again = play(41, second.path());
    ASSERT_EQ(once.size(), commands.size()) << "one answer a command";
    ASSERT_EQ(again.size(), commands.size());
    for (std::size_t i = 0; i < commands.size(); ++i) {
        EXPECT_EQ(once[i].rfind("ok", 0), 0u) << commands[i] << ": " << once[i];
        EXPECT_EQ(again[i], once[i]) << "the answer to " << commands[i];
    }
    // What a seed decides shows in the transcript: another one draws other questions.
    EXPECT_NE(once, play(42, other.path()));
}

}  // namespace
