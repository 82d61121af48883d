/*
 * Drives a small scene through text commands and compares each answer, and the state left behind,
 * with what is expected. DriveRig builds the scene over recording fakes, with decorators between
 * the two that let the driver report sounds, log lines, opened addresses and quitting. Most tests
 * hand a table of Exchange rows to expectSession, which joins them into one script for a single
 * session, so a row sees whatever earlier rows changed and their order matters. The rest send a
 * script directly, or call runDriver when they need its exit status. Scenes start only once the
 * driver runs, so a rig has to be fully built before its first command.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/drive_application.h"
#include "app/drive_audio.h"
#include "offline_ads/quiet_audio.h"
#include "app/drive_log.h"
#include "app/drive_record.h"
#include "app/drive_script.h"
#include "app/driver.h"
#include "platform/button.h"
#include "platform/clip_player.h"
#include "platform/engine_types.h"
#include "platform/image.h"
#include "platform/label.h"
#include "platform/panel_group.h"
#include "platform/sound_player.h"
#include "support/fakes.h"

namespace {

using kavren::app::AppControl;
using kavren::app::DriverHooks;

// Stands in for a quiz controller: answer buttons in a fixed array with one slot left empty, a title label, a
// score that content can read, and operations with and without a number.
class Board final : public kq::Component {
public:
    // Value-initialised to null. The rig fills slots 0 to 2, so slot 3 stays null: a field read
    // prints it as null, and a click on it is an error.
    std::array<kq::Button*, 4> butts{};
    kq::Label* title = nullptr;
    std::int32_t score = 0;
    // Counts the frames that ran. It goes up before the escape check, so the frame that asks to
    // quit is counted too.
    std::int32_t ticks = 0;
    std::string motto = "Veshan\nholds";
    const kq::SoundClip* ding = nullptr;

    void onStart() override {
        services().log.line("board ready");
        // The pointer is used unchecked, so the object must have a ClipPlayer by the time the
        // scene starts. The rig adds it after the Board, which works because this runs only when
        // the driver begins the scene.
        object().get<kq::ClipPlayer>()->play("Intro");
    }
    void onFrame() override {
        ++ticks;
        if (services().keys.held("escape")) services().app.quit();
    }
    // Leaves a mark in the store that tests read after the session, to tell whether the quit steps
    // ran.
    void onQuit() override { services().store.set("BoardQuit", 1); }

    // Leaves a trace in four places: the score, the store, the sound player and the log. Score1
    // receives the running total, not the points of this call, so answers of 1 and then 2 leave 3
    // there. ding must have been set first, which the rig does.
    void answer(int points) {
        score += points;
        services().store.set("Score1", score);
        object().get<kq::SoundPlayer>()->playOnce(ding, 0.5f);
        services().log.line("answer " + std::to_string(points));
    }
    void rate() { services().app.openAddress("https://kavren.example/rate"); }
    void boom() { throw std::runtime_error("the board broke"); }
    // The line break inside the message is deliberate: printed raw, it would split the answer over
    // two lines.
    void crack() { throw std::runtime_error("cracked\r\nin two"); }
};

// A component type that content knows but this scene does not carry.
class Unused final : public kq::Component {
public:
    kq::Label* title = nullptr;
    void poke() {}
};

// The scene every test drives, with the drive decorators over the World's recording fakes:
//
//   Canvas/Game            Board; answers along the bottom, a title, a hidden label
//   Canvas/Menu            a panel that catches input over Answer0 and Answer1; its Play button lies exactly over
//                          Answer0 and lets the panel go
struct DriveRig {
    // Declaration order matters here. world and control must exist before the decorators built
    // over them, and scene comes after everything its services refer to, so that it is destroyed
    // first.
    kqtest::World world;
    // The same object goes to the application decorator below and to runDriver. That is how the
    // driver learns that the game asked to quit.
    AppControl control;
    kavren::app::DriveLog log{world.log};
    kq::QuietAudio quiet{world.audio};
    kavren::app::DriveAudio audio{quiet};
    kavren::app::DriveApplication app{control};
    kq::Registry registry;
    std::unique_ptr<kq::Scene> scene;
    // Owned by the scene; valid only as long as scene is.
    Board* board = nullptr;
    std::vector<std::string> shots;
    DriverHooks hooks;

    DriveRig() {
        kq::registerEngineTypes(registry);
        // Scripts use the quoted names, not the C++ ones: "call Board.Answer 2" reaches answer(2).
        // Whether an operation takes a number follows from its signature, so Rate refuses one and
        // Answer insists on one.
        registry.component<Board>("Board")
            .field("butts", &Board::butts)
            .field("title", &Board::title)
            .field("score", &Board::score)
            .field("ticks", &Board::ticks)
            .field("motto", &Board::motto)
            .op("Answer", &Board::answer)
            .op("Rate", &Board::rate)
            .op("Boom", &Board::boom)
            .op("Crack", &Board::crack);
        registry.component<Unused>("Unused").field("title", &Unused::title).op("Poke", &Unused::poke);

        // Log, audio and application go through the decorators, while store, random and keys are
        // the World's own. A pref or key command therefore changes the same objects that the tests
        // inspect through rig.world.
        scene = std::make_unique<kq::Scene>(kq::Services{world.store, world.random, log, audio, world.keys, app});
        // Lets the World record clips played in this scene as well as in its own, which gives the
        // driver an earlier listener that it has to keep informed and put back.
        scene->clipObserver = world.scene->clipObserver;
        // The address is kept while a second clip is added, so this relies on the asset store not
        // moving clips as it grows.
        const kq::Clip* intro = &scene->assets().addClip({.name = "Intro", .duration = 0.5f});
        const kq::Clip* green = &scene->assets().addClip({.name = "ButGren", .duration = 0.5f});

        kq::Object& canvas = scene->root().addChild("Canvas");
        stretch(canvas);
        kq::Object& game = canvas.addChild("Game");
        stretch(game);
        board = &game.add<Board>();
        game.add<kq::SoundPlayer>();
        game.add<kq::ClipPlayer>().addClip(intro);
        board->ding = scene->assets().sound("sounds/ding.wav");

        kq::Object& title = game.addChild("Title");
        place(title, {0, 600}, {900, 200});
        board->title = &title.add<kq::Label>();
        // Mixes Cyrillic, quotes and a line break on purpose: the answer must escape the last two
        // and leave the letters alone.
        board->title->setText("Кто стережёт врата \"Veshan\"?\n");
        kq::Object& hidden = game.addChild("Hidden");
        hidden.add<kq::Label>().setText("Tessaly");
        hidden.hide();

        // Offsets from the middle of the screen, with y pointing up. Answer2 sits to the right,
        // clear of the menu; the other two lie beneath it.
        const kq::Vec2 at[3] = {{-300, -600}, {-300, -450}, {300, -600}};
        for (int i = 0; i < 3; ++i) {
            kq::Object& o = game.addChild("Answer" + std::to_string(i));
            place(o, at[i], {400, 100});
            o.add<kq::Image>();
            kq::Button& b = o.add<kq::Button>();
            kq::ClipPlayer& clips = o.add<kq::ClipPlayer>();
            clips.addClip(green);
            // Points are 1, 2 and 4, so a total shows which answers were taken. Capturing this
            // ties the rig to its address: it must not be copied or moved once built.
            b.addClickAction({"Board.Answer", [this, i] { board->answer(1 << i); }});
            // A second action on the same button. A click therefore plays a clip as well as
            // answering, while "call Board.Answer" only answers, which is why the clips list stays
            // empty after a call.
            b.addClickAction({"play ButGren", [&clips] { clips.play("ButGren"); }});
            board->butts[static_cast<std::size_t>(i)] = &b;
        }
        board->butts[2]->interactable = false;
        game.findPath("Answer0")->get<kq::Image>()->setSprite(scene->assets().sprite("pictures/velka.png"));
        kq::Object& name = game.findPath("Answer1")->addChild("Name");  // one of two objects named "Name"
        // Makes the label itself take the pointer, so a click on it tests that the button above it
        // in the tree still receives the click.
        name.add<kq::Label>().catchesInput = true;
        game.addChild("Name");

        kq::Object& menu = canvas.addChild("Menu");
        // Covers x from -550 to -50 and y from -700 to -200. Answer0 (y -650 to -550) and Answer1
        // (y -500 to -400) are wholly inside; Answer2 starts at x 100 and is outside.
        place(menu, {-300, -450}, {500, 500});
        menu.add<kq::Image>();
        auto& group = menu.add<kq::PanelGroup>();
        kq::Object& play = menu.addChild("Play");
        // Relative to the menu's centre: -450 - 150 = -600 puts Play at (-300, -600), the very
        // centre of Answer0.
        place(play, {0, -150}, {200, 100});
        play.add<kq::Button>().addClickAction({"let the menu go", [&group] { group.catchesInput = false; }});

        // An empty string means the picture was written; anything else is the reason it was not.
        // The name is recorded in both cases, and a path starting with /nope/ plays the failure.
        hooks.screenshot = [this](const std::string& file) {
            shots.push_back(file);
            return std::string(file.rfind("/nope/", 0) == 0 ? "no such folder" : "");
        };
    }

    // Anchors at opposite corners with no extra size make the object exactly fill its parent.
    static void stretch(kq::Object& o) {
        o.layout.anchorMin = {0, 0};
        o.layout.anchorMax = {1, 1};
        o.layout.size = {0, 0};
    }
    // Leaves the anchors at their defaults, so pos counts from the parent's centre. Answer2 at
    // (300, -600) on a 1080 by 1920 canvas is at 540 + 300 = 840 across and 960 + 600 = 1560 down.
    static void place(kq::Object& o, kq::Vec2 pos, kq::Vec2 size) {
        o.layout.anchoredPosition = pos;
        o.layout.size = size;
    }
};

struct Exchange {
    std::string command;
    std::string answer;  // empty: the line gets no answer
};

// Sends every command in one session and checks each answer against its own command.
void expectSession(DriveRig& rig, const std::vector<Exchange>& table) {
    std::string script;
    // Points into table, which outlives this call, and leaves out the rows that expect silence so
    // that answers and rows pair up by index.
    std::vector<const Exchange*> answered;
    for (const auto& e : table) {
        script += e.command + "\n";
        if (!e.answer.empty()) answered.push_back(&e);
    }
    const auto answers = kqtest::drive(rig, script);
    // Guards the indexing below: one missing or extra answer would shift every later pair. A
    // failure here leaves only this helper, and the calling test goes on to its own checks.
    ASSERT_EQ(answers.size(), answered.size());
    for (std::size_t i = 0; i < answered.size(); ++i) {
        EXPECT_EQ(answers[i], answered[i]->answer) << answered[i]->command;
    }
}

TEST(Driver, EveryCommandAnswersOnItsHappyPath) {
    DriveRig rig;
    // A raw string, so the backslashes are real characters of the answer: the driver sends \n as
    // two characters and never a line break.
    const std::string title = R"(ok "Кто стережёт врата \"Veshan\"?\n")";
    // The menu has to be let go first, or the click on butts[0] would land on Play. Frames run at
    // 60 a second and only when asked for: 0.5 s gives 30 ticks, two frames make 32, the sliver 33
    // and the quitting frame 34.
    expectSession(rig, {
        {"# authors keep comments in their scripts", ""},
        {"", ""},
        {"   \r", ""},
        {"click Canvas/Menu/Play\r", "ok Canvas/Menu/Play"},
        {"click Board.butts[0]", "ok Canvas/Game/Answer0"},
        {"where Board.butts[2]", "ok 840.0 1560.0"},  // from the top left, as a finger counts
        // the driver begins the scene itself, so start-up clips and lines are reported as well
        {"events", R"(ok {"clips":[["Canvas/Game","Intro"],["Canvas/Game/Answer0","ButGren"]],)"
                   R"("sounds":[["sounds/ding.wav",0.5]],"log":["board ready","answer 1"],"opened":[],"quit":false})"},
        {"text Canvas/Game/Title", title},
        {"text Board.title", title},
        {"shown Canvas/Game/Hidden", "ok false"},
        {"shown Board.title", "ok true"},
        {"interactable Board.butts[2]", "ok false"},
        {"interactable Canvas/Game/Answer1", "ok true"},
        {"sprite Canvas/Game/Answer0", "ok pictures/velka.png"},
        {"sprite Board.butts[1]", "ok none"},
        {"pref Mon1 12", "ok"},
        {"pref Mon1", "ok 12"},
        {"pref Score1", "ok 1"},  // written by the game
        {"pref Nobody", "ok 0"},
        {"call Board.Answer 2", "ok"},
        {"call Board.Rate", "ok"},
        {"field Board.score", "ok 3"},
        {"field Board.motto", R"(ok Veshan\nholds)"},
        {"field Board.butts", R"(ok ["Canvas/Game/Answer0","Canvas/Game/Answer1","Canvas/Game/Answer2",null])"},
        {"field Board.butts[1]", R"(ok "Canvas/Game/Answer1")"},
        {"field Board.title", R"(ok ["Canvas/Game/Title"])"},
        {"advance 0.5", "ok"},
        {"field Board.ticks", "ok 30"},
        {"frames 2", "ok"},
        {"advance 0.001", "ok"},  // a sliver of a second is still one whole frame
        {"field Board.ticks", "ok 33"},
        {"screenshot shots/velka quiz.png", "ok"},
        {"events", R"(ok {"clips":[],"sounds":[["sounds/ding.wav",0.5]],"log":["answer 2"],)"
                   R"("opened":["https://kavren.example/rate"],"quit":false})"},
        {"key escape down", "ok"},
        {"frames 5", "ok"},
        {"events", R"(ok {"clips":[],"sounds":[],"log":[],"opened":[],"quit":true})"},
        {"field Board.ticks", "ok 34"},  // the frame that quit was the last
        {"advance 1", "error: the game has quit; no more frames run"},
        {"key escape up", "ok"},
        {"quit", "ok"},
        {"text Canvas/Game/Title", ""},  // never read: quit ends the session
    });
    EXPECT_EQ(rig.world.store.get("Mon1"), 12);
    EXPECT_EQ(rig.world.store.get("BoardQuit"), 1);
    EXPECT_FALSE(rig.world.keys.held("escape"));
    // A name with a space in it must arrive whole, as one entry.
    EXPECT_EQ(rig.shots, std::vector<std::string>{"shots/velka quiz.png"});
    // These are "board ready", "answer 1" and "answer 2". Draining events empties the driver's
    // record, not this log.
    EXPECT_EQ(rig.world.log.lines.size(), 3u);  // the lines still reach the real log
}

TEST(Driver, BadCommandsAnswerAnErrorAndTheSessionGoesOn) {
    DriveRig rig;
    // Numbers must be used up to their last character, so "0.5s" fails although it starts well,
    // and 2147483648 is one past the largest 32-bit value. The limit of 216000 frames is the same
    // hour as 3600 seconds at 60 frames each. An unknown type and a known type that the scene
    // lacks get different messages.
    expectSession(rig, {
        {"jump", R"(error: unknown command "jump")"},
        {"Click Canvas/Menu/Play", R"(error: unknown command "Click")"},
        // targets
        {"click", "error: click needs a target"},
        {"click Canvas/Nope", R"(error: no object "Canvas/Nope")"},
        {"shown Nope", R"(error: no object "Nope")"},
        {"text Name", R"(error: several objects are named "Name"; give its path)"},
        {"text Bored.title", R"(error: no object "Bored.title", and no component type "Bored")"},
        {"click Board.nope", R"(error: Board has no field "nope")"},
        {"text Board.score", "error: Board.score is not a reference to an object"},
        {"text Board.butts", "error: Board.butts names 4 objects; pick one with [i]"},
        {"click Board.butts[3]", "error: Board.butts[3] is empty"},
        {"click Board.butts[4]", R"(error: "Board.butts[4]" is past the end of Board.butts (4 entries))"},
        {"click Board.butts[-1]", R"(error: bad index in "Board.butts[-1]"; expected a whole number in [ ])"},
        {"click Board.butts[1", R"(error: bad index in "Board.butts[1"; expected a whole number in [ ])"},
        {"text Unused.title", "error: no Unused in the scene"},
        // wrong kind of object
        {"text Canvas/Menu", "error: Canvas/Menu has no label"},
        {"interactable Board.title", "error: Canvas/Game/Title has no button"},
        {"sprite Canvas/Game/Title", "error: Canvas/Game/Title has no image"},
        // numbers and words
        {"advance", R"(error: advance needs seconds from 0 to 3600, not "")"},
        {"advance -1", R"(error: advance needs seconds from 0 to 3600, not "-1")"},
        {"advance half", R"(error: advance needs seconds from 0 to 3600, not "half")"},
        {"advance 0.5s", R"(error: advance needs seconds from 0 to 3600, not "0.5s")"},
        {"advance nan", R"(error: advance needs seconds from 0 to 3600, not "nan")"},
        {"advance 1e9", R"(error: advance needs seconds from 0 to 3600, not "1e9")"},
        {"frames 1.5", R"(error: frames needs a whole number of frames from 0 to 216000, not "1.5")"},
        {"frames -2", R"(error: frames needs a whole number of frames from 0 to 216000, not "-2")"},
        {"key escape", "error: key needs NAME down|up"},
        {"key escape sideways", "error: key needs NAME down|up"},
        {"pref", "error: pref needs KEY [VALUE]"},
        {"pref Mon1 1 2", "error: pref needs KEY [VALUE]"},
        {"pref Mon1 lots", R"(error: pref needs a whole 32-bit number to store, not "lots")"},
        {"pref Mon1 2147483648", R"(error: pref needs a whole 32-bit number to store, not "2147483648")"},
        {"events now", "error: events takes nothing after it"},
        // operations
        {"call Board", R"(error: call needs Component.Operation, not "Board")"},
        {"call Nobody.Answer", R"(error: no component type "Nobody")"},
        {"call Board.Jump", R"(error: Board has no operation "Jump")"},
        {"call Board.Answer", "error: Board.Answer takes a whole number"},
        {"call Board.Rate 3", "error: Board.Rate takes no number"},
        {"call Board.Answer two", R"(error: call needs a whole number, not "two")"},
        {"call Unused.Poke", "error: no Unused in the scene"},
        {"call Board.Boom", "error: the board broke"},
        {"field Board", R"(error: expected Component.field, not "Board")"},
        {"field Canvas/Menu", R"(error: expected Component.field, not "Canvas/Menu")"},
        {"field Nobody.score", R"(error: no component type "Nobody")"},
        {"screenshot", "error: screenshot needs a file name"},
        {"screenshot /nope/shot.png", R"(error: could not write "/nope/shot.png": no such folder)"},
        {"quit now", "error: quit takes nothing after it"},
        // nothing above changed the game
        {"field Board.score", "ok 0"},
        {"pref Mon1", "ok 0"},
    });
    EXPECT_FALSE(rig.world.keys.held("escape"));

    // A fresh rig, because the first one's session has already run to its end. Without a hook the
    // command must answer an error instead of calling an empty function.
    DriveRig blind;
    blind.hooks.screenshot = nullptr;
    EXPECT_EQ(kqtest::drive(blind, "screenshot shot.png\n"),
              std::vector<std::string>{"error: no screenshots: nothing draws in this session"});
}

TEST(Driver, ClicksAreRoutedThroughPanelsThatCatchOrPassInput) {
    DriveRig rig;
    // The answer names the object that took the click, not the one asked for, since a click is
    // only a point on the screen. Answer1 has to be tried before Answer0: the second click lands
    // on Play and switches the panel off for the rest of the session.
    expectSession(rig, {
        // the menu catches input: its image swallows what lies over Answer1, its Play button sits over Answer0
        {"click Canvas/Game/Answer1", "ok nothing"},
        {"click Canvas/Game/Answer0", "ok Canvas/Menu/Play"},  // and Play lets the menu go
        {"field Board.score", "ok 0"},
        // now the same points reach the answers beneath the whole panel
        {"click Canvas/Game/Answer1", "ok Canvas/Game/Answer1"},
        {"click Canvas/Menu/Play", "ok Canvas/Game/Answer0"},
        {"click Canvas/Game/Answer1/Name", "ok Canvas/Game/Answer1"},  // a label on a button: the button takes it
        {"click Canvas/Game/Answer2", "ok Canvas/Game/Answer2"},       // takes it, but is not interactable
        {"field Board.score", "ok 5"},                                  // 2 + 1 + 2, nothing from Answer2
    });
}

TEST(Driver, EventsAreDrainedAndEarlierClipListenersStillHear) {
    DriveRig rig;
    const auto answers = kqtest::drive(rig, "call Board.Answer 1\nevents\nevents\n");
    ASSERT_EQ(answers.size(), 3u);
    // Looks only for the sound, because the first report also carries the clip and log line from
    // the start.
    EXPECT_NE(answers[1].find("\"sounds\":[[\"sounds/ding.wav\",0.5]]"), std::string::npos) << answers[1];
    EXPECT_EQ(answers[2], R"(ok {"clips":[],"sounds":[],"log":[],"opened":[],"quit":false})");

    // The driver gave the scene back as it found it: the World still hears clips, and nothing dangles.
    ASSERT_EQ(rig.world.clipsOn("Canvas/Game"), std::vector<std::string>{"Intro"});
    // Played after the session is over. If the driver's own listener were still installed, this
    // would call into a session that no longer exists; with the World's listener back, its count
    // goes from one to two.
    rig.board->object().get<kq::ClipPlayer>()->play("Intro");
    EXPECT_EQ(rig.world.clipsOn("Canvas/Game").size(), 2u);
}

TEST(Driver, SessionEndsWithStatusAndRunsTheQuitSteps) {
    struct Case {
        const char* what;
        std::string script;
        bool outputLost;
        int status;
        std::int32_t ticks;
    };
    // The ticks column shows where reading stopped: one tick in the first row means the line after
    // quit never ran, and one in the last means the second frames command did not run either.
    const Case cases[] = {
        {"quit command", "frames 1\nquit\nframes 1\n", false, 0, 1},
        {"end of input", "frames 2\n", false, 0, 2},
        // nobody reads the answers: stop at the first one rather than play on blind
        {"output lost", "frames 1\nframes 1\n", true, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DriveRig rig;
        std::istringstream in(c.script);
        std::ostringstream out;
        // The stream is broken before the session starts, so the very first answer is the one that
        // fails, after its frame has already run.
        if (c.outputLost) out.setstate(std::ios::badbit);
        EXPECT_EQ(kavren::app::runDriver(*rig.scene, rig.control, rig.registry, in, out, rig.hooks), c.status);
        EXPECT_EQ(rig.board->ticks, c.ticks);
        // Losing the output ends the session without the quit steps, so the mark is missing and
        // the store gives 0.
        EXPECT_EQ(rig.world.store.get("BoardQuit"), c.outputLost ? 0 : 1);
    }
}

}  // namespace

namespace {

// Control characters inside a command (a lone carriage return, a tab, an escape) come back escaped, so a client
// reading lines always gets exactly one answer a command.
TEST(Driver, EchoedInputIsQuotedSoEveryCommandGetsOneLine) {
    DriveRig rig;
    expectSession(rig, {
        {"jump\rnow", R"(error: unknown command "jump\rnow")"},
        {"text Canvas/\rGame", R"(error: no object "Canvas/\rGame")"},
        {"advance 1\r2", R"(error: advance needs seconds from 0 to 3600, not "1\r2")"},
        {"pref Mon1 1\x1b", R"(error: pref needs a whole 32-bit number to store, not "1\u001b")"},
        {"call Board\"\\.Answer 1", R"(error: no component type "Board\"\\")"},
        {"field Board.\rscore", R"(error: Board has no field "\rscore")"},
        {"call Board.Crack", R"(error: cracked\r\nin two)"},  // an operation's own words stay on the line too
        {"field Board.score", "ok 0"},
    });
}

TEST(Driver, TheRecordOfWhatHappenedIsBoundedAndSaysWhatItDropped) {
    DriveRig rig;
    // Taken from the record type, so the sums below still hold if the limit changes. The test
    // expects the sound record to share it.
    constexpr std::size_t kKept = kavren::app::DriveRecord<std::string>::kKept;
    std::string script;
    // Five calls more than fit. With the two events commands that makes kKept + 7 answers, and the
    // first report is at index kKept + 5.
    for (std::size_t i = 0; i < kKept + 5; ++i) script += "call Board.Answer 1\n";
    script += "events\nevents\n";
    const auto answers = kqtest::drive(rig, script);
    ASSERT_EQ(answers.size(), kKept + 7);
    const std::string& full = answers[kKept + 5];
    const auto count = [&full](const std::string& what) {
        std::size_t n = 0;
        for (auto at = full.find(what); at != std::string::npos; at = full.find(what, at + 1)) ++n;
        return n;
    };
    EXPECT_EQ(count("[\"sounds/ding.wav\",0.5]"), kKept);
    EXPECT_EQ(count("\"answer 1\""), kKept - 1);
    // The start's own line came first and was kept, so one fewer answer line made it in.
    EXPECT_NE(full.find("\"log\":[\"board ready\",\"answer 1\""), std::string::npos);
    // The earliest entries are kept and later ones only counted. Sounds: kKept + 5 were played, so
    // 5 are dropped. Log lines: the start adds one more, so 6 are. The only clip is the start's,
    // so none is.
    EXPECT_NE(full.find(R"("dropped":{"clips":0,"sounds":5,"log":6}})"), std::string::npos)
        << full.substr(full.size() - 200);
    // Draining resets the dropped counts too, and a report with nothing dropped leaves that member
    // out altogether.
    EXPECT_EQ(answers[kKept + 6], R"(ok {"clips":[],"sounds":[],"log":[],"opened":[],"quit":false})");
}

}  // namespace
