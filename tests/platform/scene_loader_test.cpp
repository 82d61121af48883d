/*
 * Loads small scenes from a temporary content folder and checks both the wiring of a good one and
 * the exact message for each way of spoiling it. A parameterised test takes the good scene and
 * bank texts, replaces one piece, writes both files, lets the case alter the folder further, then
 * loads and compares the outcome. Two tables feed it: one for mistakes in the content itself, one
 * for paths that leave the folder, name something other than a regular file or exceed a size
 * limit. A last test covers fields that need a bank with a fixed number of records. The expected
 * messages quote line numbers, so the fixture texts and the tables have to change together.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include <sys/stat.h>

#include "content/record_types.h"
#include "content/records.h"
#include "platform/button.h"
#include "platform/clip_player.h"
#include "platform/content_error.h"
#include "platform/content_folder.h"
#include "platform/engine_types.h"
#include "platform/label.h"
#include "platform/panel_group.h"
#include "platform/scene_loader.h"
#include "support/content_folder.h"
#include "support/fakes.h"
#include "support/tiny_files.h"

namespace {

// Has one field for each kind of value the scene text binds: a number, a component, a fixed array
// of components, an object, a sound and a bank of records. The pointers start null and are filled
// by the loader.
struct Quizlet : kq::Component {
    std::int32_t lives = 0;
    kq::Label* title = nullptr;
    std::array<kq::Button*, 2> butts{};
    kq::Object* panel = nullptr;
    const kq::SoundClip* ding = nullptr;
    std::vector<kavren::QuestionList> questions;
    // Starts at -1 because 0 is a real argument: button A passes 0, and the test has to tell that
    // from no call at all.
    int answered = -1;
    int played = 0;
    // Takes an argument where Play takes none, so the bad cases can leave out a needed arg and
    // supply an unwanted one.
    void Answer(int i) { answered = i; }
    void Play() { ++played; }
};

// Builds a new registry on each call. The order of the field and op calls shows in error messages:
// an unknown field is answered with "lives, title, butts, panel, ding, questions". Component types
// are listed by name instead, so Quizlet appears before SoundPlayer although it is registered
// last.
kq::Registry makeRegistry() {
    kq::Registry r;
    kq::registerEngineTypes(r);
    kavren::registerRecordTypes(r);
    // Two fields demand more than the right type. An object named in butts must also have a clip
    // player holding Flash, and the object named in panel must carry a PanelGroup. The missingClip
    // and missingNeededComponent cases break these demands.
    r.component<Quizlet>("Quizlet")
        .field("lives", &Quizlet::lives)
        .field("title", &Quizlet::title)
        .field("butts", &Quizlet::butts, {.clips = {"Flash"}})
        .field("panel", &Quizlet::panel, {.with = {typeid(kq::PanelGroup)}})
        .field("ding", &Quizlet::ding)
        .field("questions", &Quizlet::questions)
        .op("Answer", &Quizlet::Answer)
        .op("Play", &Quizlet::Play);
    return r;
}

// A content folder in a temp directory: a good scene and bank, which each case spoils in one place. Beside the
// folder, outside it, lies a file no content may reach.
class ContentFolder {
public:
    ContentFolder() {
        // The cases put links and FIFOs straight into these folders, so both must exist before a
        // case's prepare step runs.
        for (const char* sub : {"scenes", "banks"}) std::filesystem::create_directories(dir() / sub);
        write("sounds/ding.wav", kqtest::tinyWav());
        write("pictures/a.png", kqtest::tinyPng());
        // Lies beside data, so ../secret.yaml seen from the content folder leads to it. It is a
        // well-formed bank, which means a loader that did follow such a path would get past the
        // reading and fail the comparison with a different outcome.
        scratch_.write("secret.yaml", "type: QuestionList\nrecords: []\n# kq-secret-words\n");
    }
    // Prefixes data/, so a test names files exactly as the scene text does. The constructor goes
    // to scratch_ directly for the one file that must stay outside.
    void write(const std::string& rel, const std::string& text) const { scratch_.write("data/" + rel, text); }
    std::filesystem::path dir() const { return scratch_ / "data"; }

private:
    kqtest::ContentFolder scratch_;
};

const char* kScene = R"(reference: [1080, 1920]
clips:
  - name: Flash
    duration: 0.5
    tracks:
      - {property: color, keys: [[0, "#2EC4A6"], [0.5, "#FFFFFF"]]}
objects:
  - name: Game
    components:
      - type: Quizlet
        lives: 3
        title: Title
        butts: [Game/A, Game/B]
        panel: Game
        ding: sounds/ding.wav
        questions: banks/q.yaml
      - type: PanelGroup
    children:
      - name: Title
        components: [{type: Label, text: "Who?"}]
      - name: A
        components:
          - {type: Button, onClick: [{call: Quizlet.Answer, arg: 0}, {hide: Game/Title}]}
          - {type: ClipPlayer, clips: [Flash]}
      - name: B
        components:
          - {type: Button, onClick: [{call: Quizlet.Answer, arg: 1, on: Game}]}
          - {type: ClipPlayer, clips: [Flash]}
)";

// Four lines: the type on 1, records on 2, the picture on 3 and the answers on 4. The bank cases
// quote these numbers.
const char* kBank = R"(type: QuestionList
records:
  - persImage: pictures/a.png
    answers: ["Ardan", "Belis", "Corvo", "Dune"]
)";

// Changes only the first match. Throwing when there is none keeps a case from running on unspoiled
// text after the fixture has been edited.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    const auto at = text.find(from);
    if (at == std::string::npos) throw std::logic_error("fixture has no \"" + from + "\"");
    return text.replace(at, from.size(), to);
}

// Turns a load into one string, so cases that should succeed and cases that should fail are
// compared the same way. Only ContentError becomes text; another exception leaves the function and
// fails the test.
std::string loadError(ContentFolder& folder) {
    kqtest::World w(folder.dir());
    const kq::Registry registry = makeRegistry();
    try {
        kq::SceneLoader(registry, *w.scene).load("scenes/main.yaml");
    } catch (const kq::ContentError& e) {
        return e.what();
    }
    return "loaded";
}

TEST(SceneLoader, AGoodSceneIsWiredAndItsActionsCallOperations) {
    ContentFolder folder;
    folder.write("scenes/main.yaml", kScene);
    folder.write("banks/q.yaml", kBank);
    // The world is rooted at the content folder, which is why the scene path given to load is
    // relative to it.
    kqtest::World w(folder.dir());
    const kq::Registry registry = makeRegistry();
    kq::SceneLoader(registry, *w.scene).load("scenes/main.yaml");
    auto* q = w.scene->find("Game")->get<Quizlet>();
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(q->lives, 3);
    EXPECT_EQ(q->title->text(), "Who?");
    // A vector field takes as many records as the bank holds, here one. The Counted test below
    // covers fields whose size is fixed.
    ASSERT_EQ(q->questions.size(), 1u);
    EXPECT_EQ(q->questions[0].answers[3], "Dune");
    EXPECT_EQ(q->questions[0].persImage->path, "pictures/a.png");
    // Button A has two actions and both must run: Answer with 0, then hiding Game/Title. Its call
    // names no object while B's says "on: Game", yet both have to reach the same Quizlet.
    q->butts[0]->click();
    EXPECT_EQ(q->answered, 0);
    EXPECT_FALSE(q->title->object().shownSelf());
    q->butts[1]->click();
    EXPECT_EQ(q->answered, 1);
}

// One row of a table: replace from with to in one of the two texts, and expect message. The
// message "loaded" marks a case that must succeed.
struct BadCase {
    const char* name;
    const char* file;  // which file the case spoils
    const char* from;
    const char* to;
    const char* message;
    // Rows that need nothing beyond the text replacement leave this out and get null.
    void (*prepare)(const std::filesystem::path& dir) = nullptr;  // more spoiling, on the folder as written
};

class BadContent : public ::testing::TestWithParam<BadCase> {};

// Exactly one text is spoiled and the other stays good, so the reported error can be traced to the
// case's own change. The whole message is compared, including file and line.
TEST_P(BadContent, StopsWithOneMessageNamingFileLineAndWhatWasExpected) {
    const BadCase& c = GetParam();
    ContentFolder folder;
    std::string scene = kScene;
    std::string bank = kBank;
    // "scene" selects the scene; another value selects the bank.
    if (std::string(c.file) == "scene") {
        scene = replaced(scene, c.from, c.to);
    } else {
        bank = replaced(bank, c.from, c.to);
    }
    folder.write("scenes/main.yaml", scene);
    folder.write("banks/q.yaml", bank);
    // Has to come after both writes: some cases copy banks/q.yaml elsewhere, and others remove
    // scenes/main.yaml to put something else in its place.
    if (c.prepare != nullptr) c.prepare(folder.dir());
    EXPECT_EQ(loadError(folder), c.message);
}

const BadCase kBadCases[] = {
    {"unknownType", "scene", "type: PanelGroup", "type: PanelGrop",
     "scenes/main.yaml:17: expected a component type (Button, ClipPlayer, Image, Label, PanelGroup, Quizlet, SoundPlayer), found \"PanelGrop\""},
    {"unknownField", "scene", "lives: 3", "livez: 3",
     "scenes/main.yaml:11: expected a field of Quizlet (lives, title, butts, panel, ding, questions), found \"livez\""},
    {"missingField", "scene", "        lives: 3\n", "",
     "scenes/main.yaml:10: expected field \"lives\" of Quizlet, found none"},
    {"wrongKind", "scene", "lives: 3", "lives: three",
     "scenes/main.yaml:11: expected a whole number for Quizlet.lives, found \"three\""},
    {"noSuchObject", "scene", "title: Title", "title: Titel",
     "scenes/main.yaml:12: expected an object named \"Titel\", found none"},
    {"noSuchPath", "scene", "butts: [Game/A, Game/B]", "butts: [Game/A, Game/C]",
     "scenes/main.yaml:13: expected a path to an object, found no object at \"Game/C\""},
    {"objectWithoutComponent", "scene", "title: Title", "title: Game/A",
     "scenes/main.yaml:12: expected an object with a Label for Quizlet.title, found \"Game/A\" without one"},
    {"arrayLength", "scene", "butts: [Game/A, Game/B]", "butts: [Game/A]",
     "scenes/main.yaml:13: expected a list of exactly 2 for Quizlet.butts, found a list of 1"},
    {"missingNeededComponent", "scene", "      - type: PanelGroup\n", "",
     "scenes/main.yaml:14: expected an object with a PanelGroup, found \"Game\" without one"},
    {"missingClip", "scene", "{type: ClipPlayer, clips: [Flash]}\n      - name: B", "{type: ClipPlayer, clips: []}\n      - name: B",
     "scenes/main.yaml:13: expected \"Game/A\" to have a clip player with clip \"Flash\", found a clip player without it"},
    {"missingFile", "scene", "ding: sounds/ding.wav", "ding: sounds/dong.wav",
     "scenes/main.yaml:15: expected a sound file in the content folder for Quizlet.ding, found no file \"sounds/dong.wav\""},
    {"missingBank", "scene", "questions: banks/q.yaml", "questions: banks/p.yaml",
     "scenes/main.yaml:16: expected a readable file \"banks/p.yaml\" in the content folder, found none"},
    {"unknownOperation", "scene", "call: Quizlet.Answer, arg: 0", "call: Quizlet.Anser, arg: 0",
     "scenes/main.yaml:23: expected an operation of Quizlet (Answer, Play) for Button.onClick[0].call, found \"Anser\""},
    {"operationWithoutArgument", "scene", "call: Quizlet.Answer, arg: 0", "call: Quizlet.Answer",
     "scenes/main.yaml:23: expected Quizlet.Answer with a whole-number \"arg\" for Button.onClick[0], found none"},
    {"argumentNotTaken", "scene", "call: Quizlet.Answer, arg: 0", "call: Quizlet.Play, arg: 0",
     "scenes/main.yaml:23: expected Quizlet.Play without \"arg\" for Button.onClick[0], found an arg"},
    {"duplicateSibling", "scene", "name: B", "name: A",
     "scenes/main.yaml:25: expected a name unique among its siblings, found a second \"A\" under \"Game\""},
    {"brokenYaml", "scene", "butts: [Game/A, Game/B]", "butts: [Game/A, Game/B",
     "scenes/main.yaml:14: expected well-formed YAML, found did not find expected ',' or ']', while parsing a flow "
     "sequence from line 13"},
    {"missingInclude", "scene", "  - name: Game\n", "  - include: scenes/nope.yaml\n  - name: Game\n",
     "scenes/main.yaml:8: expected a readable file \"scenes/nope.yaml\" in the content folder, found none"},
    {"threeAnswers", "bank", "[\"Ardan\", \"Belis\", \"Corvo\", \"Dune\"]", "[\"Ardan\", \"Belis\", \"Corvo\"]",
     "banks/q.yaml:4: expected a list of exactly 4 for QuestionList record 1.answers, found a list of 3"},
    {"emptyAnswer", "bank", "\"Dune\"", "\"\"",
     "banks/q.yaml:4: expected a non-empty text for QuestionList record 1.answers[3], found \"\""},
    {"sameAnswerTwice", "bank", "\"Dune\"", "\"Belis\"",
     "banks/q.yaml:4: expected an entry unlike the ones before it for QuestionList record 1.answers[3], found \"Belis\""},
    {"emptySlot", "bank", "records:\n", "records:\n  -\n",
     "banks/q.yaml:3: expected a record for QuestionList record 1, found an empty slot"},
    {"wrongRecordType", "bank", "type: QuestionList", "type: QuestionListRus",
     "banks/q.yaml:1: expected records of type QuestionList for type, found \"QuestionListRus\""},
    {"missingPicture", "bank", "pictures/a.png", "pictures/b.png",
     "banks/q.yaml:3: expected a picture file in the content folder for QuestionList record 1.persImage, found no file \"pictures/b.png\""},
    {"unknownRecordField", "bank", "persImage:", "persImg:",
     "banks/q.yaml:3: expected a field of QuestionList (persImage, answers), found \"persImg\""},
    {"brokenBank", "bank", "\"Dune\"]", "\"Dune\"",
     "banks/q.yaml:5: expected well-formed YAML, found did not find expected ',' or ']', while parsing a flow "
     "sequence from line 4"},
};

// Names each test after its row, so a failure reads as missingClip and not as an index. GoogleTest
// needs these names to be unique within the suite and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, BadContent, ::testing::ValuesIn(kBadCases),
                         [](const auto& p) { return std::string(p.param.name); });

namespace fs = std::filesystem;

// ASSERT_EQ needs a function returning void, and on failure it leaves only this helper. The test
// is marked as failed, but the case goes on to the load.
void fifo(const fs::path& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); }
// Makes a file of the given size without writing that many bytes: one character is written and the
// rest is added by resizing. The temporary stream closes at the end of its statement, so the
// character is on file before the resize. The callers pass a limit plus one, such as 4194305, the
// smallest size that must be refused.
void sparse(const fs::path& file, std::uintmax_t size) {
    std::ofstream(file).put('#');
    fs::resize_file(file, size);
}

// Every path in content stays in the content folder (after ".." and links), names a regular file (a FIFO must not
// stall the load, a device must not fill memory) and is read only up to a limit. Nothing of a file outside is read,
// so nothing of it can show in a message.
const BadCase kPathCases[] = {
    {"includeClimbsOut", "scene", "  - name: Game\n", "  - include: ../secret.yaml\n  - name: Game\n",
     "scenes/main.yaml:8: expected a path inside the content folder, found \"../secret.yaml\""},
    {"includeClimbsOutFromBelow", "scene", "  - name: Game\n", "  - include: scenes/../../secret.yaml\n  - name: Game\n",
     "scenes/main.yaml:8: expected a path inside the content folder, found \"scenes/../../secret.yaml\""},
    {"includeAbsolute", "scene", "  - name: Game\n", "  - include: /dev/zero\n  - name: Game\n",
     "scenes/main.yaml:8: expected a path inside the content folder, found \"/dev/zero\""},
    {"bankAbsolute", "scene", "questions: banks/q.yaml", "questions: /etc/passwd",
     "scenes/main.yaml:16: expected a path inside the content folder, found \"/etc/passwd\""},
    {"bankLinkedOut", "scene", "questions: banks/q.yaml", "questions: banks/out.yaml",
     "scenes/main.yaml:16: expected a path inside the content folder, found \"banks/out.yaml\"",
     [](const fs::path& d) { fs::create_symlink("../../secret.yaml", d / "banks/out.yaml"); }},
    {"bankInsideLinkedDirectoryOut", "scene", "questions: banks/q.yaml", "questions: more/../banks/q.yaml",
     "scenes/main.yaml:16: expected a path inside the content folder, found \"more/../banks/q.yaml\"",
     [](const fs::path& d) {
         // "more/.." is where the link leads, one up: a folder outside with a bank of its own.
         fs::create_directories(d.parent_path() / "elsewhere/deeper");
         fs::create_directories(d.parent_path() / "elsewhere/banks");
         fs::copy_file(d / "banks/q.yaml", d.parent_path() / "elsewhere/banks/q.yaml");
         // A relative link target is resolved from the directory holding the link, here data, so
         // ../elsewhere is a neighbour of the content folder.
         fs::create_directory_symlink("../elsewhere/deeper", d / "more");
     }},
    // A linked folder partway down, with no ".." to give it away, leads outside all the same.
    {"bankBelowALinkedFolderOut", "scene", "questions: banks/q.yaml", "questions: more/banks/q.yaml",
     "scenes/main.yaml:16: expected a path inside the content folder, found \"more/banks/q.yaml\"",
     [](const fs::path& d) {
         fs::create_directories(d.parent_path() / "elsewhere/banks");
         // The copy makes the outside path lead to a good bank. The refusal can then come only
         // from where the file lies, not from its being absent or malformed.
         fs::copy_file(d / "banks/q.yaml", d.parent_path() / "elsewhere/banks/q.yaml");
         fs::create_directory_symlink("../elsewhere", d / "more");
     }},
    {"pictureAsAFolder", "bank", "pictures/a.png", "pictures/a.png/",
     "banks/q.yaml:3: expected a picture file in the content folder for QuestionList record 1.persImage, found no file \"pictures/a.png/\""},
    {"pictureAbsolute", "bank", "pictures/a.png", "/etc/passwd",
     "banks/q.yaml:3: expected a path inside the content folder, found \"/etc/passwd\""},
    {"soundClimbsOut", "scene", "ding: sounds/ding.wav", "ding: sounds/../../secret.yaml",
     "scenes/main.yaml:15: expected a path inside the content folder, found \"sounds/../../secret.yaml\""},
    {"fontAbsolute", "scene", "text: \"Who?\"", "text: \"Who?\", font: /usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Bold.ttf",
     "scenes/main.yaml:20: expected a path inside the content folder, found "
     "\"/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Bold.ttf\""},
    {"includeFifo", "scene", "  - name: Game\n", "  - include: scenes/pipe.yaml\n  - name: Game\n",
     "scenes/main.yaml:8: expected a regular file, found \"scenes/pipe.yaml\" (a FIFO)",
     [](const fs::path& d) { fifo(d / "scenes/pipe.yaml"); }},
    {"includeLinkedToADevice", "scene", "  - name: Game\n", "  - include: scenes/zero.yaml\n  - name: Game\n",
     "scenes/main.yaml:8: expected a path inside the content folder, found \"scenes/zero.yaml\"",
     [](const fs::path& d) { fs::create_symlink("/dev/zero", d / "scenes/zero.yaml"); }},
    {"bankIsADirectory", "scene", "questions: banks/q.yaml", "questions: banks",
     "scenes/main.yaml:16: expected a regular file, found \"banks\" (a directory)"},
    {"pictureIsADirectory", "bank", "pictures/a.png", "pictures",
     "banks/q.yaml:3: expected a regular file, found \"pictures\" (a directory)"},
    {"soundIsAFifo", "scene", "ding: sounds/ding.wav", "ding: sounds/pipe.wav",
     "scenes/main.yaml:15: expected a regular file, found \"sounds/pipe.wav\" (a FIFO)",
     [](const fs::path& d) { fifo(d / "sounds/pipe.wav"); }},
    {"bankTooLarge", "scene", "questions: banks/q.yaml", "questions: banks/big.yaml",
     "scenes/main.yaml:16: expected a file of at most 4194304 bytes, found \"banks/big.yaml\" of 4194305 bytes",
     [](const fs::path& d) { sparse(d / "banks/big.yaml", kq::ContentLimits::kYaml + 1); }},
    {"pictureTooLarge", "bank", "pictures/a.png", "pictures/huge.png",
     "banks/q.yaml:3: expected a file of at most 33554432 bytes, found \"pictures/huge.png\" of 33554433 bytes",
     [](const fs::path& d) { sparse(d / "pictures/huge.png", kq::ContentLimits::kPicture + 1); }},
    {"sceneIsADirectory", "scene", "reference", "reference",
     "scenes/main.yaml:0: expected a regular file, found \"scenes/main.yaml\" (a directory)",
     [](const fs::path& d) {
         fs::remove(d / "scenes/main.yaml");
         fs::create_directory(d / "scenes/main.yaml");
     }},
    {"sceneIsAFifo", "scene", "reference", "reference",
     "scenes/main.yaml:0: expected a regular file, found \"scenes/main.yaml\" (a FIFO)",
     [](const fs::path& d) {
         // mkfifo fails when the name is already taken, so the written scene has to go first.
         fs::remove(d / "scenes/main.yaml");
         fifo(d / "scenes/main.yaml");
     }},
    // One file by two spellings is one file: including the scene from itself is a cycle, not endless recursion.
    {"includeOfItselfSpelledAnotherWay", "scene", "  - name: Game\n", "  - include: scenes/../scenes/main.yaml\n  - name: Game\n",
     "scenes/main.yaml:8: expected includes without a cycle, found \"scenes/../scenes/main.yaml\" including itself"},
    {"fontNowhere", "scene", "text: \"Who?\"", "text: \"Who?\", font: fonts/Kavren-NoSuchFace.ttf",
     "scenes/main.yaml:20: expected a font file in the content folder or the system's font folders for Label.font, "
     "found no file \"fonts/Kavren-NoSuchFace.ttf\""},
    // What stays inside is fine, links included; a font the folder lacks comes from the system's font folders.
    {"linkInside", "scene", "questions: banks/q.yaml", "questions: banks/same.yaml", "loaded",
     [](const fs::path& d) { fs::create_symlink("q.yaml", d / "banks/same.yaml"); }},
    {"climbAndComeBack", "bank", "pictures/a.png", "banks/../pictures/a.png", "loaded"},
    {"fontLinkedToTheSystemsFonts", "scene", "text: \"Who?\"", "text: \"Who?\", font: fonts/Linked.ttf", "loaded",
     [](const fs::path& d) {
         // The fixture has no fonts folder of its own, so the link's parent is made here.
         fs::create_directories(d / "fonts");
         // This link leaves the content folder and is still accepted, because it ends in the
         // system's font folders. The fontAbsolute case writes the same target straight into the
         // scene and is refused. A symlink can be created without its target, so on a machine
         // lacking this font the case fails at the load and not here.
         fs::create_symlink("/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Bold.ttf", d / "fonts/Linked.ttf");
     }},
    {"systemFont", "scene", "text: \"Who?\"", "text: \"Who?\", font: fonts/Roboto-Bold.ttf", "loaded"},
};

// Runs the same test body over the path table. The Paths prefix keeps its names apart from those
// of the first table.
INSTANTIATE_TEST_SUITE_P(Paths, BadContent, ::testing::ValuesIn(kPathCases),
                         [](const auto& p) { return std::string(p.param.name); });

// A field of one record, or an array of them, names a bank of exactly that many records.
struct Counted : kq::Component {
    // A record held by value has room for exactly one, so a bank of two is an error rather than a
    // choice of the first.
    kavren::QuestionList one;
    // The array's length sets the number of records the bank must hold, here 2; both 3 and 0 are
    // refused.
    std::array<kavren::QuestionList, 2> two;
};

// Writes the record's index into its last answer, so D0 marks the first record and D1 the second.
// This lets the test see which record landed in which field. The other values repeat, and the
// picture is one that ContentFolder provides.
std::string bankOf(int records) {
    std::string bank = "type: QuestionList\nrecords:\n";
    for (int i = 0; i < records; ++i) bank += "  - {persImage: pictures/a.png, answers: [\"A\", \"B\", \"C\", \"D" + std::to_string(i) + "\"]}\n";
    return bank;
}

// Each row gives the record counts of the two banks and the outcome to expect. A bad row has one
// wrong count, so its message must name that bank. The line is 3 in each of them, where the list
// of records begins.
TEST(SceneLoader, ARecordOrAnArrayOfRecordsTakesABankOfExactlyThatMany) {
    struct Case {
        int one;
        int two;
        const char* message;
    };
    for (const Case& c : {Case{1, 2, "loaded"},
                          Case{2, 2, "banks/one.yaml:3: expected one record of type QuestionList, found 2 records"},
                          Case{1, 3, "banks/two.yaml:3: expected 2 records of type QuestionList, found 3 records"},
                          Case{1, 0, "banks/two.yaml:3: expected 2 records of type QuestionList, found 0 records"}}) {
        // The checks run inside a loop, so a failure needs the two counts to show which row it
        // came from.
        SCOPED_TRACE(std::to_string(c.one) + " and " + std::to_string(c.two));
        ContentFolder folder;
        folder.write("scenes/main.yaml", "objects:\n  - name: Counted\n    components:\n"
                                         "      - {type: Counted, one: banks/one.yaml, two: banks/two.yaml}\n");
        folder.write("banks/one.yaml", bankOf(c.one));
        folder.write("banks/two.yaml", c.two == 0 ? "type: QuestionList\nrecords:\n  []\n" : bankOf(c.two));
        kqtest::World w(folder.dir());
        // Built here and not by makeRegistry, since the scene uses Counted and has no Quizlet. The
        // record types are registered as well because the fields are filled from a QuestionList
        // bank.
        kq::Registry registry;
        kq::registerEngineTypes(registry);
        kavren::registerRecordTypes(registry);
        registry.component<Counted>("Counted").field("one", &Counted::one).field("two", &Counted::two);
        // Holds the success text until a ContentError replaces it, so good and bad rows share one
        // comparison.
        std::string outcome = "loaded";
        try {
            kq::SceneLoader(registry, *w.scene).load("scenes/main.yaml");
        } catch (const kq::ContentError& e) {
            outcome = e.what();
        }
        EXPECT_EQ(outcome, c.message);
        // After a failed load there are no filled fields to look at, so only a successful row goes
        // on to them.
        if (outcome != "loaded") continue;
        const auto& counted = *w.scene->find("Counted")->get<Counted>();
        EXPECT_EQ(counted.one.answers[3], "D0");
        // The second element must hold the second record of banks/two.yaml, which shows that the
        // array is filled in the bank's order.
        EXPECT_EQ(counted.two[1].answers[3], "D1");
    }
}

}  // namespace
