/*
 * Runs the game as a program and checks its exit status and printed output: refusals of bad input,
 * --version and --help, and what --quiet leaves out. The last test compares the option names in
 * the help text with the parser and with the manual page. Files the runs need are made in a
 * scratch folder of each test or case.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/program_run.h"

namespace {

namespace fs = std::filesystem;
using kqtest::runGame;
using kqtest::shellQuote;

using Scratch = kqtest::ContentFolder;

// Collects the first capture group of each match, so the pattern must have one. Being a set, the
// result ignores order and repeats, which lets two texts be compared directly.
std::set<std::string> optionsIn(const std::string& text, const std::regex& pattern) {
    std::set<std::string> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), pattern); it != std::sregex_iterator(); ++it) {
        found.insert((*it)[1].str());
    }
    return found;
}

TEST(CommandLine, BadInputIsOneLineAndAStatusNeverACrash) {
    Scratch s;
    // A plain file where a folder is needed: the case with a-file/prefs.db asks for a folder that
    // cannot be created under that name.
    std::ofstream(s.path() / "a-file") << "not a folder";
    fs::create_directories(s.path() / "no-scene");
    const std::string prefs = " --prefs " + shellQuote((s.path() / "p.db").string());
    struct Case {
        std::string args;
        int status;
        std::string says;
    };
    const std::vector<Case> cases = {
        {"--frob", 64, "unknown option \"--frob\""},
        {"--seed", 64, "--seed needs a value"},
        {"--seed -1", 64, "--seed needs a whole number"},
        {"--frames 2x --headless", 64, "--frames needs a whole number"},
        {"--headless --frames 1 --data " + shellQuote((s.path() / "nowhere").string()) + prefs, 64, "no such folder"},
        {"--check --data " + shellQuote((s.path() / "no-scene").string()), 64, "not a content folder"},
        {"--headless --frames 1 --prefs " + shellQuote((s.path() / "a-file/prefs.db").string()), 64,
         "its folder cannot be made"},
        {"--screenshot x.png --headless", 64, "--screenshot goes with --frames N"},
    };
    for (const Case& c : cases) {
        const auto r = runGame("env -u SDL_AUDIODRIVER", c.args);
        EXPECT_EQ(r.status, c.status) << c.args << "\n" << r.output;
        // An assertion, so the first case that prints more or less than one line ends the test.
        ASSERT_EQ(r.lines().size(), 1u) << c.args << "\n" << r.output;
        EXPECT_EQ(r.output.rfind("kavren-quiz: ", 0), 0u) << r.output;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << c.args << "\n" << r.output;
    }
    // p.db belongs to the case with the folder "nowhere"; its absence shows the refusal came
    // before a progress file was made.
    EXPECT_FALSE(fs::exists(s.path() / "p.db")) << "nothing started after a refused content folder";
}

TEST(CommandLine, VersionAndHelpAnswerAndStop) {
    const auto version = runGame("", "--version");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.output, std::string("kavren-quiz ") + KQ_VERSION + "\n");
    const auto help = runGame("", "--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.output, kavren::app::usage());
    for (const char* variable : {"XDG_DATA_HOME", "HOME", "SDL_AUDIODRIVER", "SDL_VIDEODRIVER"}) {
        // The two spaces before the name tell HOME from the end of XDG_DATA_HOME, where an
        // underscore precedes it.
        EXPECT_NE(help.output.find("  " + std::string(variable) + " "), std::string::npos) << variable;
    }
}

// The game's own log at start (ad loads, a missing sound device) is on standard error unless --quiet; what went
// wrong for the player (here, a foreign progress file set aside) is said either way.
TEST(CommandLine, QuietKeepsStandardErrorForErrorsAlone) {
    struct Case {
        std::string option;
        std::vector<std::string> says;
        std::size_t lines;  // 0: any number
    };
    const std::vector<Case> cases = {
        {"", {"no sound device", "HandleRewardedAdLoaded event received", "was damaged"}, 0},
        {"--quiet", {"was damaged"}, 1},
    };
    for (const Case& c : cases) {
        Scratch s;
        std::ofstream(s.path() / "prefs.db") << "not a progress file at all";
        const auto r = runGame("SDL_AUDIODRIVER=nosuch", "--headless --frames 60 " + c.option + " --prefs " +
                                                              shellQuote((s.path() / "prefs.db").string()));
        EXPECT_EQ(r.status, 0) << c.option << "\n" << r.output;
        for (const std::string& part : c.says) EXPECT_NE(r.output.find(part), std::string::npos) << c.option << "\n" << r.output;
        // With "was damaged" already found, a count of one line proves that the ad and sound
        // messages were left out.
        if (c.lines != 0) {
            EXPECT_EQ(r.lines().size(), c.lines) << c.option << "\n" << r.output;
        }
    }
}

// Every option --help lists is one the game takes, and the manual page and --help list the same ones.
TEST(CommandLine, HelpAndManualListTheOptionsTheGameTakes) {
    // Letters alone are captured, so "--ads-cap" yields "ads" and merges with "--ads"; hyphenated
    // options are compared by their first word only.
    const std::set<std::string> listed = optionsIn(kavren::app::usage(), std::regex(R"(\n  --([a-z]+))"));
    // Guards against a pattern that no longer fits the help layout, which would leave the loop
    // below with nothing to check.
    ASSERT_GE(listed.size(), 10u);
    for (const std::string& name : listed) {
        // The "1" serves as a value for options that take one and is a stray argument to the
        // others, so other errors are tolerated; only "unknown option" for this name fails.
        const auto r = kavren::app::parseCommandLine({"--" + name, "1", "--frames", "1"});
        EXPECT_EQ(r.error.find("unknown option \"--" + name), std::string::npos) << r.error;
    }
    std::ifstream in(fs::path(KQ_SOURCE_DIR) / "packaging/kavren-quiz.6");
    const std::string manual{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    ASSERT_FALSE(manual.empty());
    // The manual writes its hyphens as \- and sets options with .B, .BI or .BR at the start of a
    // line, hence the different pattern.
    EXPECT_EQ(optionsIn(manual, std::regex(R"(\n\.B[IR]? \\-\\-([a-z]+))")), listed);
}

}  // namespace
