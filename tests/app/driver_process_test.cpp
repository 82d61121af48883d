/*
 * Keeps one table of commands and expected answers, from which scriptText() makes the driver's
 * input and expectAnswers() judges its output. One test loads the fixture scene itself, over fakes
 * and the driver's wrappers, and calls runDriver() directly. The other starts the game in a shell,
 * with the script redirected from a file, and collects the answers from a pipe.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/drive_application.h"
#include "app/drive_audio.h"
#include "offline_ads/quiet_audio.h"
#include "app/drive_log.h"
#include "app/drive_script.h"
#include "app/driver.h"
#include "app/game_types.h"
#include "app/program_run.h"
#include "app/runtime.h"
#include "support/content_folder.h"
#include "support/fakes.h"

// One short script over the fixture content folder, answered the same way in-process and by the real game
// binary through a pipe: the second proves the program wires standard input and output to the driver.

namespace {

namespace fs = std::filesystem;

struct Line {
    std::string command;
    std::string answer;
    bool prefix = false;  // the answer only has to start so (the log may hold the backend's own lines)
};

// Order counts, since lines build on earlier ones: the panel is shown only after the click, and
// `pref Mon1` reads back the 12 just set. An empty answer marks a line the driver stays silent on,
// so these ten lines give nine answers.
const std::vector<Line> kScript = {
    {"# open the panel and look at it", ""},
    {"shown Canvas/Panel", "ok false"},
    {"text Title", R"(ok "Who guards the Veshan gate?")"},
    {"click Canvas/Open", "ok Canvas/Open"},
    {"shown Canvas/Panel", "ok true"},
    {"frames 3", "ok"},
    {"events", R"(ok {"clips":[["Canvas/Panel","Pop"]],"sounds":[],"log":[)", true},
    {"pref Mon1 12", "ok"},
    {"pref Mon1", "ok 12"},
    {"quit", "ok"},
};

fs::path fixture() { return fs::path(KQ_TEST_FIXTURES) / "app" / "fixtures" / "drive_content"; }

std::string scriptText() {
    std::string s;
    for (const auto& l : kScript) s += l.command + "\n";
    return s;
}

void expectAnswers(const std::vector<std::string>& answers) {
    std::vector<const Line*> answered;
    for (const auto& l : kScript) {
        if (!l.answer.empty()) answered.push_back(&l);
    }
    ASSERT_EQ(answers.size(), answered.size());
    for (std::size_t i = 0; i < answered.size(); ++i) {
        if (answered[i]->prefix) {
            // substr() stops at the end of a shorter answer, so a truncated one fails the
            // comparison instead of throwing.
            EXPECT_EQ(answers[i].substr(0, answered[i]->answer.size()), answered[i]->answer) << answered[i]->command;
        } else {
            EXPECT_EQ(answers[i], answered[i]->answer) << answered[i]->command;
        }
    }
}

TEST(DriveFixture, AnswersInProcessOverTheLoadedContent) {
    kqtest::World world;
    kavren::app::AppControl control;
    kavren::app::DriveLog log{world.log};
    kq::QuietAudio quiet{world.audio};
    kavren::app::DriveAudio audio{quiet};
    kavren::app::DriveApplication app{control};
    kq::Registry registry;
    // The types are registered before loadScene(), which is handed this registry to build the
    // scene from the fixture.
    kavren::app::registerGameTypes(registry);
    auto scene = kavren::app::loadScene(registry, {world.store, world.random, log, audio, world.keys, app}, fixture());

    std::istringstream in(scriptText());
    std::ostringstream out;
    EXPECT_EQ(kavren::app::runDriver(*scene, control, registry, in, out, {}), 0);
    expectAnswers(kqtest::answerLines(out.str()));
}

std::string shellQuoted(const fs::path& p) { return kqtest::shellQuote(p.string()); }

TEST(DriveFixture, AnswersThroughTheGameBinary) {
    const kqtest::ContentFolder scratch;
    ASSERT_FALSE(scratch.path().empty());
    // A single quote would end a single-quoted shell word, so a path holding one stops the test
    // before any command is built.
    for (const auto& p : {fs::path(KQ_GAME_BINARY), fixture(), scratch.path()}) {
        ASSERT_EQ(p.string().find('\''), std::string::npos) << "cannot quote " << p;
    }
    const fs::path script = scratch.path() / "script.txt";
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // script before the shell opens it.
    std::ofstream(script) << scriptText();

    // Progress goes to the scratch folder, never to the user's own.
    const std::string command = kqtest::gameShellCommand() + " --drive --headless --seed 7 --data " +
                                shellQuoted(fixture()) + " --prefs " + shellQuoted(scratch.path() / "prefs.db") +
                                " < " + shellQuoted(script) + " 2> " + shellQuoted(scratch.path() / "stderr.txt");
    // The pipe carries standard output alone; standard error goes to a file, so diagnostics cannot
    // mix with the answers and upset their count.
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr) << "popen: " << std::strerror(errno);
    std::string output;
    char buf[4096];
    // Reads until end of file before pclose(), so the program never writes into a pipe that has
    // been closed early. The buffer has no terminator, hence the append by length.
    for (std::size_t n; (n = fread(buf, 1, sizeof buf, pipe)) > 0;) output.append(buf, n);
    // pclose() waits for the command to end, so stderr.txt is complete when it is read below.
    const int status = pclose(pipe);
    std::ifstream errors(scratch.path() / "stderr.txt");
    const std::string stderrText((std::istreambuf_iterator<char>(errors)), std::istreambuf_iterator<char>());

    // WEXITSTATUS means something only after a normal exit, so that is asserted first, with the
    // captured error text shown on failure.
    ASSERT_TRUE(WIFEXITED(status)) << stderrText;
    EXPECT_EQ(WEXITSTATUS(status), 0) << stderrText;
    expectAnswers(kqtest::answerLines(output));
}

}  // namespace
