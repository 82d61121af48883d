#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "app/program_run.h"
#include "fault/game_process.h"
#include "platform/sdl/headless.h"  // the content folder, and JPEGs written by libjpeg
#include "support/content_folder.h"
#include "support/game_command.h"
#include "support/tiny_files.h"

// Content at the edges of what data/README.md allows, and past them, each run through `--check` and through the
// game itself on a copy of the shipped content. The two must agree: both refuse it with the same one line, or both
// take it, and then the game draws its frames (a screenshot, so every picture and label on screen is made) and
// exits normally. A picture only decoding finds damaged is refused by the check and left out by the game, which
// says why in the same words wherever the picture is shown.

namespace {

namespace fs = std::filesystem;

// A copy of the shipped content (fonts included) that one case spoils.
struct Shipped : kqtest::ContentFolder {
    Shipped() { fs::copy(KQ_BUNDLED_DATA, path(), fs::copy_options::recursive); }

    void replace(const std::string& file, const std::string& was, const std::string& now) const {
        std::string text = kqtest::readFile(*this / file);
        const auto at = text.find(was);
        ASSERT_NE(at, std::string::npos) << was << " in " << file;
        text.replace(at, was.size(), now);
        put(file, text);
    }
    // Written anew, never through the copied file, so nothing but this copy changes.
    void put(const std::string& file, const std::string& bytes) const {
        fs::remove(*this / file);
        write(file, bytes);
    }
};

// A WAV of `bytes` bytes of silent samples.
std::string silentWav(std::uint32_t rate, std::uint32_t bytes, std::uint16_t channels = 1, std::uint16_t bits = 8) {
    return kqtest::tinyWav(rate, bytes / (channels * bits / 8u), channels, bits);
}

// A JPEG of 64 × 48 pixels whose frame header claims 4096 × 4096.
std::string lyingJpeg(const Shipped& c) {
    const fs::path file = c / "small.jpg";
    kqtest::writeJpeg(file, 64, 48, [](int x, int y) { return static_cast<std::uint32_t>(x * 4 << 16 | y * 5 << 8); });
    std::string jpeg = kqtest::readFile(file);
    fs::remove(file);
    const auto sof = jpeg.find("\xFF\xC0");
    EXPECT_NE(sof, std::string::npos);
    if (sof != std::string::npos) jpeg.replace(sof + 5, 4, std::string("\x10\x00\x10\x00", 4));
    return jpeg;
}

// The shipped scene with an object of `objects` objects below it, made of a chain of files each including the next
// twice: a few lines that write out to 2^depth objects.
void includeTwiceOver(const Shipped& c, int depth) {
    c.replace("scenes/main.yaml", "      - include: scenes/screens/ads.yaml",
              "      - {name: Doubling, shown: false, children: [include: scenes/double0.yaml]}\n"
              "      - include: scenes/screens/ads.yaml");
    for (int i = 0; i < depth; ++i) {
        const std::string next = "scenes/double" + std::to_string(i + 1) + ".yaml";
        c.write("scenes/double" + std::to_string(i) + ".yaml", "objects:\n  - {name: A, children: [include: " + next +
                                                                   "]}\n  - {name: B, children: [include: " + next + "]}\n");
    }
    c.write("scenes/double" + std::to_string(depth) + ".yaml", "objects:\n  - name: Leaf\n");
}

// The first component of `type` in `file` given one more field, on the line below its type.
void giveField(const Shipped& c, const std::string& file, const std::string& type, const std::string& field) {
    c.replace(file, "      - type: " + type + "\n", "      - type: " + type + "\n        " + field + "\n");
}

void everywhere(const Shipped& c, const std::string& key, const std::string& value) {
    for (const auto& entry : fs::recursive_directory_iterator(c / "scenes")) {
        if (entry.path().extension() != ".yaml") continue;
        std::string text = kqtest::readFile(entry.path());
        const std::string file = entry.path().lexically_relative(c.path()).string();
        std::string out;
        for (std::size_t at = 0;;) {
            const auto hit = text.find(key + ": ", at);
            if (hit == std::string::npos) {
                out += text.substr(at);
                break;
            }
            const auto end = text.find_first_of(",}\n", hit);
            out += text.substr(at, hit - at) + key + ": " + value;
            at = end;
        }
        c.put(file, out);
    }
}

struct Case {
    const char* name;
    void (*spoil)(const Shipped&);
    // The start of the line both print (null: both take the content), and a piece it must hold.
    const char* refusal = nullptr;
    const char* holding = nullptr;
    // Found only by decoding: the check refuses with `refusal`, the game plays on and says this once it is shown.
    const char* decodeLog = nullptr;
    const char* drive = nullptr;  // how the player reaches the picture, in driver commands (none: the first screen)
};

class ContentBounds : public ::testing::TestWithParam<Case> {};

std::string lastLine(const std::string& text) {
    const auto end = text.find_last_not_of('\n');
    if (end == std::string::npos) return {};
    const auto start = text.rfind('\n', end);
    return text.substr(start == std::string::npos ? 0 : start + 1, end - (start == std::string::npos ? 0 : start + 1) + 1);
}

// Runs are held to a generous size and time, so a runaway shows as a failure rather than a stalled machine. The
// address sanitizer and an emulator reserve more address space than any such limit allows: they get the time alone.
std::string guard() {
#if defined(__SANITIZE_ADDRESS__)
    const bool reserves = true;
#else
    const bool reserves = !kqtest::emulatorCommand().empty();
#endif
    return reserves ? "timeout -s KILL 300" : "ulimit -v 2000000; timeout -s KILL 300";
}

TEST_P(ContentBounds, CheckAndGameAgreeAndTheGameSurvivesWhatItTakes) {
    const Case& c = GetParam();
    const Shipped content;
    c.spoil(content);
    if (::testing::Test::HasFatalFailure()) return;
    const std::string data = "--data " + kqtest::shellQuote(content.path().string());
    const std::string prefs = " --prefs " + kqtest::shellQuote((content / "prefs.db").string());

    const kqtest::ProgramRun check = kqtest::runGame(guard(), "--check " + data);
    kqtest::ProgramRun game;
    if (c.drive != nullptr) {
        kqfault::GameLaunch driven;
        driven.args = {"--drive", "--ads", "none", "--data", content.path().string(), "--prefs", (content / "prefs.db").string()};
        driven.input = std::string(c.drive) + "\nscreenshot " + (content / "shot.png").string() + "\nquit\n";
        driven.killAfter = std::chrono::minutes(5);
        const kqfault::GameRun run = kqfault::runGame(driven);
        game.status = run.exitedWith(0) ? 0 : 1;
        game.output = run.out + run.err;
    } else {
        game = kqtest::runGame(guard(), "--headless --frames 3 --ads none --screenshot " +
                                            kqtest::shellQuote((content / "shot.png").string()) + " " + data + prefs);
    }

    if (c.refusal == nullptr) {
        EXPECT_EQ(check.status, 0) << check.output;
        EXPECT_EQ(lastLine(check.output), "content ok") << check.output;
        EXPECT_EQ(game.status, 0) << game.output;
        EXPECT_TRUE(fs::exists(content / "shot.png")) << game.output;
        return;
    }
    const std::string said = lastLine(check.output);
    EXPECT_EQ(check.status, 2) << check.output;
    EXPECT_EQ(said.rfind(c.refusal, 0), 0u) << said;
    if (c.holding != nullptr) {
        EXPECT_NE(said.find(c.holding), std::string::npos) << said;
    }
    if (c.decodeLog == nullptr) {
        EXPECT_EQ(game.status, 2) << game.output;
        EXPECT_EQ(lastLine(game.output), said) << game.output;
        return;
    }
    EXPECT_EQ(game.status, 0) << game.output;
    EXPECT_NE(game.output.find(c.decodeLog), std::string::npos) << game.output;
    EXPECT_TRUE(fs::exists(content / "shot.png")) << game.output;
}

const Case kCases[] = {
    // Past the limits, or no sound at all: refused at the line that names it, before a sample is read.
    {"AThirtyMebibyteWavOf8BitMono",
     [](const Shipped& c) { c.put("sounds/right.wav", silentWav(44100, 30u << 20)); },
     "scenes/screens/picture_quiz.yaml:", "expected a sound of at most 60 seconds, found \"sounds/right.wav\" (713."},
    {"AWavAtOneSampleASecond", [](const Shipped& c) { c.put("sounds/wrong.wav", silentWav(1, 4000)); }, "scenes/",
     "expected a sound of 8000 to 96000 samples a second, found \"sounds/wrong.wav\" (1 a second)"},
    {"AWavOfSixChannels", [](const Shipped& c) { c.put("sounds/spawn.wav", silentWav(44100, 6000, 6, 16)); },
     "scenes/", "expected a sound of 1 or 2 channels, found \"sounds/spawn.wav\" (6 channels)"},
    {"AReferenceOfOneByOne",
     [](const Shipped& c) { c.replace("scenes/main.yaml", "reference: [1080, 1920]", "reference: [1, 1]"); },
     "scenes/main.yaml:", "expected a pair of numbers [x, y], each a number from 100 to 10000 for reference, found \"1\""},
    {"AReferenceOfTenByTen",
     [](const Shipped& c) { c.replace("scenes/main.yaml", "reference: [1080, 1920]", "reference: [10, 10]"); },
     "scenes/main.yaml:", "expected a pair of numbers [x, y], each a number from 100 to 10000 for reference, found \"10\""},
    {"AnOutlineOfAThousand",
     [](const Shipped& c) { c.replace("scenes/screens/main_menu.yaml", "outlineWidth: 4", "outlineWidth: 1000"); },
     "scenes/screens/main_menu.yaml:", "expected a number from 0 to 100 for Label.outlineWidth, found \"1000\""},
    {"AnOutlineOfAMillion",
     [](const Shipped& c) { c.replace("scenes/screens/main_menu.yaml", "outlineWidth: 4", "outlineWidth: 1e6"); },
     "scenes/screens/main_menu.yaml:", "expected a number from 0 to 100 for Label.outlineWidth, found \"1e6\""},
    {"AFrameThatStaysNoTime",
     [](const Shipped& c) { everywhere(c, "animationSpeed", "0"); }, "scenes/",
     "expected a number from 0.01 to 60 for fireAnim.animationSpeed, found \"0\""},
    {"ANoVideoNoteThatStaysAYear",
     [](const Shipped& c) {
         c.replace("scenes/screens/video_note.yaml", "{type: VideoNote, seconds: 1.8}",
                   "{type: VideoNote, seconds: 31536000}");
     },
     "scenes/screens/video_note.yaml:", "expected a number from 0 to 60 for VideoNote.seconds, found \"31536000\""},
    {"APngTextChunkClaimingTwoGigabytes",
     [](const Shipped& c) {
         std::string png = kqtest::tinyPng(64, 64);
         c.put("pictures/ui/coin.png", png.substr(0, 33) + std::string("\x7F\xFF\xFF\xFF", 4) + "tEXt" + "Ti");
     },
     "scenes/screens/picture_quiz.yaml:", "expected a picture the game can decode, found \"pictures/ui/coin.png\" (a PNG "
     "whose tEXt chunk claims 2147483647 bytes, more than the file holds)"},
    {"ADoublingIncludeChain", [](const Shipped& c) { includeTwiceOver(c, 20); }, "scenes/double",
     "expected a scene of at most 20000 objects, found more"},
    // Run-time values content may start: a score one right answer short of overflowing, a drawn question past the
    // records a load may hold, a flag that is neither.
    {"AScoreAtTheTopOfTheWholeNumbers",
     [](const Shipped& c) { giveField(c, "scenes/screens/picture_quiz.yaml", "KavrenGame", "scoree: 2147483647"); },
     "scenes/screens/picture_quiz.yaml:9: expected a whole number from 0 to 1000000 for KavrenGame.scoree, found "
     "\"2147483647\""},
    {"ADrawnQuestionPastTheRecords",
     [](const Shipped& c) { giveField(c, "scenes/screens/extra_modes.yaml", "VictoryGame", "randQ2: 200000"); },
     "scenes/screens/extra_modes.yaml:66: expected a whole number from 0 to 199999 for VictoryGame.randQ2, found "
     "\"200000\""},
    {"AVideoFlagOfTwo",
     [](const Shipped& c) {
         c.replace("scenes/screens/picture_quiz.yaml", "{type: HelpMob, animee: Canvas/PictureQuiz,",
                   "{type: HelpMob, kVal: 2, animee: Canvas/PictureQuiz,");
     },
     "scenes/screens/picture_quiz.yaml:223: expected a whole number from 0 to 1 for HelpMob.kVal, found \"2\""},

    // A header that promises more than the file holds: the check decodes it and refuses it; the game, wherever the
    // picture is, draws the rest and names it once (at most a 4096 × 4096 decode, never more).
    {"AJpegClaiming4096SquareAsTheMenuBackground", [](const Shipped& c) { c.put("pictures/ui/menu_bg.jpg", lyingJpeg(c)); },
     "scenes/screens/main_menu.yaml:", "expected a picture the game can decode, found \"pictures/ui/menu_bg.jpg\" (",
     "cannot decode picture pictures/ui/menu_bg.jpg: "},
    {"AJpegClaiming4096SquareAsTheQuizBackground", [](const Shipped& c) { c.put("pictures/ui/game_bg.jpg", lyingJpeg(c)); },
     "scenes/screens/picture_quiz.yaml:", "expected a picture the game can decode, found \"pictures/ui/game_bg.jpg\" (",
     "cannot decode picture pictures/ui/game_bg.jpg: ",
     "click Canvas/MainMenu/PictureMode\nadvance 1\nclick Canvas/PictureQuiz/Menu/PlayButton\nadvance 2"},

    // Records: a key twice, answers a player could not tell apart, a bank that is not UTF-8, a file that is no bank.
    {"TwoAnswersKeysInARecord",
     [](const Shipped& c) {
         c.replace("banks/picture_en.yaml", "    answers: [\"Maelis Dorrow\"",
                   "    answers: [\"A\", \"B\", \"C\", \"D\"]\n    answers: [\"Maelis Dorrow\"");
     },
     "banks/picture_en.yaml:6: expected each key once, found a second \"answers\" (the first on line 5)"},
    {"ABlankAnswer",
     [](const Shipped& c) { c.replace("banks/picture_en.yaml", "\"Sorrel Dunmore\"", "\"  \""); },
     "banks/picture_en.yaml:5: expected a text that is more than white space for QuestionList record 1.answers[1], "
     "found \"  \""},
    {"AnswersThatDifferByATrailingSpace",
     [](const Shipped& c) { c.replace("banks/picture_en.yaml", "\"Sorrel Dunmore\"", "\"Maelis Dorrow \""); },
     "banks/picture_en.yaml:5: expected an entry unlike the ones before it for QuestionList record 1.answers[1], "
     "found \"Maelis Dorrow \""},
    {"AnswersThatDifferByANoBreakSpace",
     [](const Shipped& c) { c.replace("banks/picture_en.yaml", "\"Sorrel Dunmore\"", "\"\xC2\xA0Maelis Dorrow\""); },
     "banks/picture_en.yaml:5: expected an entry unlike the ones before it for QuestionList record 1.answers[1]"},
    {"AUtf16Bank",
     [](const Shipped& c) {
         const std::string text = kqtest::readFile(c / "banks/text_en.yaml");
         std::string wide("\xFF\xFE", 2);
         for (char ch : text) wide += std::string{ch, '\0'};  // the bank's few non-ASCII bytes go wrong: no matter
         c.put("banks/text_en.yaml", wide);
     },
     "banks/text_en.yaml:1: expected well-formed YAML, found text in UTF-16 (content is UTF-8)"},
    {"ABankThatIsAHardLinkToASystemFile",
     [](const Shipped& c) {
         fs::remove(c / "banks/yesno.yaml");
         std::error_code failed;
         fs::create_hard_link("/etc/passwd", c / "banks/yesno.yaml", failed);
         // Another file system than the system's: the same words, copied.
         if (failed) fs::copy_file("/etc/passwd", c / "banks/yesno.yaml");
     },
     "banks/yesno.yaml:1: expected a bank with \"type\" and \"records\", found a text"},

    // The worst of what the limits allow: taken, and drawn.
    {"AReferenceOf100Square",
     [](const Shipped& c) { c.replace("scenes/main.yaml", "reference: [1080, 1920]", "reference: [100, 100]"); }},
    {"AReferenceOf10000Square",
     [](const Shipped& c) { c.replace("scenes/main.yaml", "reference: [1080, 1920]", "reference: [10000, 10000]"); }},
    {"EveryOutlineAtAHundredAndEveryFontAtAThousand",
     [](const Shipped& c) {
         everywhere(c, "outlineWidth", "100");
         everywhere(c, "fontSize", "1000");
     }},
    {"TheWholeScreenScaledAHundredTimes",
     [](const Shipped& c) { c.replace("scenes/main.yaml", "    rect: {stretch: true}", "    rect: {stretch: true, scale: 100}"); }},
    {"EveryCornerAndBorderAtTheirLargest",
     [](const Shipped& c) {
         everywhere(c, "cornerRadius", "100000");
         everywhere(c, "borderWidth", "100000");
     }},
    {"ALabelOfFourMegabytesThatShrinksToFit",
     [](const Shipped& c) {
         c.replace("scenes/main.yaml", "      - include: scenes/screens/ads.yaml",
                   "      - include: scenes/long.yaml\n      - include: scenes/screens/ads.yaml");
         std::string words;
         while (words.size() < (4u << 20) - 200) words += "lorem ipsum dolor sit amet ";
         c.write("scenes/long.yaml", "objects:\n  - name: Long\n    rect: {stretch: true}\n    components:\n"
                                     "      - {type: Label, fontSize: 1000, minFontSize: 1, outlineWidth: 100, "
                                     "outlineColor: \"#000000\", text: \"" + words + "\"}\n");
     }},
    {"AMinuteOfStereoAt96000",
     [](const Shipped& c) { c.put("sounds/start.wav", silentWav(96000, 60 * 96000 * 4, 2, 16)); }},
    {"AScoreAtTheTopOfItsRangeCountsOn",
     [](const Shipped& c) { giveField(c, "scenes/screens/picture_quiz.yaml", "KavrenGame", "scoree: 1000000"); },
     nullptr, nullptr, nullptr,
     "click Canvas/MainMenu/PictureMode\nadvance 1\nclick Canvas/PictureQuiz/Menu/PlayButton\nadvance 2\n"
     "call KavrenGame.ScoreUp\nadvance 1"},
};

INSTANTIATE_TEST_SUITE_P(Cases, ContentBounds, ::testing::ValuesIn(kCases),
                         [](const auto& p) { return std::string(p.param.name); });

// What a file that is no bank holds is none of the message's business: a linked system file's first line, say.
TEST(ContentBounds, AFileThatIsNoBankIsNotQuoted) {
    const Shipped content;
    const std::string secret = "root:x:0:0:kavren-secret-words:/root:/bin/sh";
    content.put("banks/yesno.yaml", secret + "\ndaemon:x:1:1:daemon:/usr/sbin:/usr/sbin/nologin\n");
    const kqtest::ProgramRun check = kqtest::runGame(guard(), "--check --data " + kqtest::shellQuote(content.path().string()));
    EXPECT_EQ(check.status, 2) << check.output;
    EXPECT_EQ(lastLine(check.output), "banks/yesno.yaml:1: expected a bank with \"type\" and \"records\", found a text");
    EXPECT_EQ(check.output.find("secret"), std::string::npos) << check.output;
}

}  // namespace
