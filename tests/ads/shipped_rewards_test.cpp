#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "ads/placement_reward.h"
#include "ads/rewarded_video_reward.h"
#include "modes/victory_game.h"
#include "platform/button.h"
#include "platform/image.h"
#include "quiz/kavren_game.h"
#include "quiz/kavren_question.h"
#include "shipped_ads.h"

// Every reward button of the shipped scene, pressed with a finger: its video is shown, watched to the end, and
// the reward the player was promised arrives. Random numbers at their lower bound put the right answer on the
// first button of a quiz.

namespace {

using kavren::KavrenGame;
using kavren::KavrenQuestion;
using kavren::VictoryGame;
using kq::ShowResult;

struct Game : adstest::ShippedAds {
    Game() = default;
    // Started in the given interface language.
    explicit Game(int language) : adstest::ShippedAds(language) {}

    KavrenGame& picture() { return s.component<KavrenGame>("Canvas/PictureQuiz"); }
    KavrenQuestion& text() { return s.component<KavrenQuestion>("Canvas/TextQuiz"); }
    VictoryGame& modes() { return s.component<VictoryGame>("Canvas/ExtraModes"); }

    // Every ad that is loading finishes its load (the interstitial included), delivered.
    void loadAll() {
        // count() is read again on each pass, so a record added while the loop runs is visited
        // too.
        for (std::size_t i = 0; i < units.count(); ++i) {
            const auto& r = units.record(i);
            // Only a record still waiting for its load qualifies; one that is gone, already loaded
            // or on screen is left as it is, which makes repeated calls harmless.
            if (!r.gone && !r.loaded && !r.showing) units.finishLoad(i);
        }
        frame();
    }
    // The rewarded video on screen, or -1.
    int showingVideo() const {
        for (std::size_t i = 0; i < units.count(); ++i) {
            const auto& r = units.record(i);
            // The kind is checked as well as the showing flag, because an interstitial on screen
            // must not be taken for the video that pays.
            if (r.kind == kq::FakeAdUnitSdk::Kind::Rewarded && r.showing) return static_cast<int>(i);
        }
        return -1;
    }
    // The player watches the rewarded video on screen to its end and leaves it.
    void watchVideo() {
        const int video = showingVideo();
        // The -1 has to be caught before the casts below, which would turn it into a huge index.
        ASSERT_GE(video, 0) << "no rewarded video is on screen";
        // Earning comes before closing, as it does for a player who stays to the end; closing
        // alone would play a video left early.
        units.earn(static_cast<std::size_t>(video));
        units.close(static_cast<std::size_t>(video));
        frame();
    }
    // The placement video the last press asked for plays to its end.
    void finishPlacement(ShowResult result = ShowResult::Finished) {
        // back() on an empty vector is undefined, so a press that asked for nothing must stop
        // here.
        ASSERT_FALSE(placements.shows.empty()) << "no placement video was asked for";
        placements.finish(placements.shows.back(), result);
        frame();
    }

    void playPicture() {
        s.press("Canvas/MainMenu/PictureMode");
        s.press("Canvas/PictureQuiz/Menu/PlayButton");
        advance(0.5);
    }
    void playText() {
        s.press("Canvas/MainMenu/TextMode");
        s.press("Canvas/TextQuiz/Menu/PlayButton");
        advance(0.5);
    }
    void losePicture() {
        playPicture();
        // Answer1 is the second button, so with the right name on Answer0 this is a wrong answer
        // and ends the run.
        s.press("Canvas/PictureQuiz/Game/Answers/Answer1");
        advance(0.5);
        ASSERT_TRUE(s.at("Canvas/LosePanel").shownSelf());
    }
    void loseText() {
        playText();
        s.press("Canvas/TextQuiz/Game/Answers/Answer1");
        advance(0.5);
        ASSERT_TRUE(s.at("Canvas/LosePanel").shownSelf());
    }
    // Takes the bare button name: "TestButton" presses Canvas/ExtraModes/CanMenu/TestButton.
    void playMode(const std::string& button) {
        s.press("Canvas/MainMenu/ModesButton");
        s.press("Canvas/ExtraModes/CanMenu/" + button);
        advance(0.5);
    }
    // Finds a wrong button by its label instead of relying on the draw. Label i belongs to button
    // i and answersTest[0] is the right text, so if button 0 carries it, button 1 is pressed. The
    // break keeps it to one press.
    void loseTest() {
        playMode("TestButton");
        VictoryGame& v = modes();
        for (std::size_t i = 0; i < 4; ++i) {
            if (v.QuestionAnswer[i]->text() != v.currentQ->answersTest[0]) {
                s.press(v.butts[i]->object().path());
                break;
            }
        }
        advance(0.6);
        ASSERT_TRUE(s.at("Canvas/ExtraModes/CanLose").shownSelf());
    }
};

// Works for all three quiz types, since each has a butts list of four. A result of 4 means nothing
// is hidden, 2 means a hint has been spent.
template <class Quiz>
int shownAnswers(const Quiz& q) {
    int shown = 0;
    for (auto* b : q.butts) shown += b->object().shownSelf() ? 1 : 0;
    return shown;
}

// One reward button: how the player gets to it, the button, how its video is played, and what the reward did.
struct RewardCase {
    // Also becomes the test's name suffix, so it must be unique and hold only letters, digits or
    // underscores. questionOnScreen compares against it too, so renaming one of the extra modes'
    // skip rows means changing it there.
    const char* name;
    std::function<void(Game&)> reach;  // ends with the moment before the press, ads loaded or ready
    const char* button;
    bool placement;                     // a placement video rather than a rewarded ad-unit video
    // Runs after the ads are loaded and just before the press; may be empty.
    std::function<void(Game&)> before;  // what the reward will be seen against (a hint to undo, say)
    // May be empty where a change of question is the whole proof.
    std::function<void(Game&)> check;
};
// GoogleTest finds this by argument lookup and prints the case's name in a failure instead of the
// struct's raw bytes.
void PrintTo(const RewardCase& c, std::ostream* os) { *os << c.name; }

void hintGone(int shown) { EXPECT_EQ(shown, 2) << "two wrong answers gone"; }

// Four visible answers prove nothing by themselves, as an untouched question has four too. The
// quiz and test skips therefore spend a hint first: 4 answers, 2 after Help(), and 4 again only if
// the skip took effect. The yes/no and man/woman skips have no check, so they rest on
// questionOnScreen alone.
const RewardCase kRewards[] = {
    {"pictureHint", [](Game& g) { g.playPicture(); }, "Canvas/PictureQuiz/Game/HintButton", false, nullptr,
     [](Game& g) { hintGone(shownAnswers(g.picture())); }},
    {"pictureQuickHint", [](Game& g) { g.playPicture(); }, "Canvas/PictureQuiz/Game/PictureCard/QuickHint", true,
     nullptr, [](Game& g) { hintGone(shownAnswers(g.picture())); }},
    {"pictureSkip", [](Game& g) { g.playPicture(); }, "Canvas/PictureQuiz/Game/SkipButton", false,
     [](Game& g) { g.picture().Help(); },
     [](Game& g) { EXPECT_EQ(shownAnswers(g.picture()), 4) << "a new question with every answer"; }},
    {"pictureQuickSkip", [](Game& g) { g.playPicture(); }, "Canvas/PictureQuiz/Game/PictureCard/QuickSkip", true,
     [](Game& g) { g.picture().Help(); }, [](Game& g) { EXPECT_EQ(shownAnswers(g.picture()), 4); }},
    {"textHint", [](Game& g) { g.playText(); }, "Canvas/TextQuiz/Game/HintButton", false, nullptr,
     [](Game& g) { hintGone(shownAnswers(g.text())); }},
    {"textQuickHint", [](Game& g) { g.playText(); }, "Canvas/TextQuiz/Game/QuestionCard/QuickHint", true, nullptr,
     [](Game& g) { hintGone(shownAnswers(g.text())); }},
    {"textSkip", [](Game& g) { g.playText(); }, "Canvas/TextQuiz/Game/SkipButton", false,
     [](Game& g) { g.text().Help(); }, [](Game& g) { EXPECT_EQ(shownAnswers(g.text()), 4); }},
    {"textQuickSkip", [](Game& g) { g.playText(); }, "Canvas/TextQuiz/Game/QuestionCard/QuickSkip", true,
     [](Game& g) { g.text().Help(); }, [](Game& g) { EXPECT_EQ(shownAnswers(g.text()), 4); }},
    {"pictureContinue", [](Game& g) { g.losePicture(); }, "Canvas/LosePanel/ContinueButton", false, nullptr,
     [](Game& g) {
         EXPECT_FALSE(g.s.at("Canvas/LosePanel").shownSelf());
         EXPECT_EQ(shownAnswers(g.picture()), 4);
     }},
    {"pictureQuickContinue", [](Game& g) { g.losePicture(); }, "Canvas/LosePanel/QuickContinue", true, nullptr,
     [](Game& g) { EXPECT_FALSE(g.s.at("Canvas/LosePanel").shownSelf()); }},
    {"textContinue", [](Game& g) { g.loseText(); }, "Canvas/LosePanel/ContinueButton", false, nullptr,
     [](Game& g) { EXPECT_FALSE(g.s.at("Canvas/LosePanel").shownSelf()); }},
    {"textOwnContinue", [](Game& g) { g.loseText(); }, "Canvas/LosePanel/TextContinue", false, nullptr,
     [](Game& g) { EXPECT_FALSE(g.s.at("Canvas/LosePanel").shownSelf()); }},
    {"textQuickContinue", [](Game& g) { g.loseText(); }, "Canvas/LosePanel/QuickContinue", true, nullptr,
     [](Game& g) { EXPECT_FALSE(g.s.at("Canvas/LosePanel").shownSelf()); }},
    {"testHint", [](Game& g) { g.playMode("TestButton"); }, "Canvas/ExtraModes/CanClassic/HintButton", false,
     nullptr, [](Game& g) { hintGone(shownAnswers(g.modes())); }},
    {"testSkip", [](Game& g) { g.playMode("TestButton"); }, "Canvas/ExtraModes/CanClassic/SkipButton", false,
     [](Game& g) { g.modes().Help(); },
     [](Game& g) { EXPECT_EQ(shownAnswers(g.modes()), 4) << "the skip brings back what the hint hid"; }},
    {"yesNoSkip", [](Game& g) { g.playMode("YesNoButton"); }, "Canvas/ExtraModes/CanYes/SkipButton", false,
     nullptr, nullptr},
    {"manWomanSkip", [](Game& g) { g.playMode("ManWomanButton"); }, "Canvas/ExtraModes/CanMan/SkipButton", false,
     nullptr, nullptr},
    {"modesContinue", [](Game& g) { g.loseTest(); }, "Canvas/ExtraModes/CanLose/Card/ContinueButton", false,
     [](Game& g) { g.modes().Help(); },
     [](Game& g) {
         EXPECT_FALSE(g.s.at("Canvas/ExtraModes/CanLose").shownSelf());
         EXPECT_EQ(shownAnswers(g.modes()), 4);
     }},
};

// What a skip in the extra modes leaves: another question of that mode on screen.
const void* questionOnScreen(Game& g, const std::string& caseName) {
    // The pointer serves as an identity only and is never read through, so void covers whatever
    // question type a mode uses. Null tells the caller there is nothing to compare.
    if (caseName == "yesNoSkip") return g.modes().currentQYes;
    if (caseName == "manWomanSkip") return g.modes().currentQMan;
    if (caseName == "testSkip") return g.modes().currentQ;
    return nullptr;
}

class Reward : public ::testing::TestWithParam<RewardCase> {};

// The question is noted after reach and before, right ahead of the press, so a change seen at the
// end comes from the reward.
TEST_P(Reward, AVideoWatchedToItsEndGrantsWhatTheButtonPromises) {
    const RewardCase& c = GetParam();
    Game g;
    // Set before the walk to the button, so the frames run on the way already see the placement as
    // ready.
    g.placements.setReady("Rewarded_Android");
    c.reach(g);
    g.loadAll();
    if (c.before) c.before(g);
    const void* question = questionOnScreen(g, c.name);
    // Checked first so that a button left disabled is reported as such, not as a missing video
    // later.
    ASSERT_TRUE(g.s.at(c.button).get<kq::Button>()->interactable) << c.button;

    g.s.press(c.button);
    if (c.placement) {
        // Comparing the whole list also proves that no other placement video was asked for on the
        // way.
        EXPECT_EQ(g.placements.shows, std::vector<std::string>{"Rewarded_Android"});
        g.finishPlacement();
    } else {
        // An ad-unit video gets a moment to come on screen, while a placement video is already
        // recorded when the press returns.
        g.advance(0.2);
        g.watchVideo();
    }
    if (c.check) c.check(g);
    if (question != nullptr) {
        EXPECT_NE(questionOnScreen(g, c.name), question) << "another question is on screen";
    }
}

// Every button that plays a video wears the video mark. Pressed with no video ready it says so for a moment; with
// one ready it says nothing.
TEST_P(Reward, APressWithNoVideoReadySaysSoAndTheButtonWearsTheVideoMark) {
    const RewardCase& c = GetParam();
    for (const bool ready : {false, true}) {
        SCOPED_TRACE(ready ? "a video ready" : "no video");
        Game g;
        c.reach(g);
        const kq::Object* mark = g.s.at(c.button).child("VideoMark");
        ASSERT_NE(mark, nullptr);
        EXPECT_TRUE(mark->shownInTree());
        EXPECT_EQ(mark->get<kq::Image>()->sprite()->path, "pictures/ui/video.png");
        if (ready) {
            g.placements.setReady("Rewarded_Android");
            g.loadAll();
        }
        g.s.press(c.button);
        EXPECT_EQ(g.s.at("Canvas/NoVideo").shownInTree(), !ready);
        EXPECT_EQ(g.s.text("Canvas/NoVideo/Label"), "No video right now");
        g.advance(2.0);
        EXPECT_FALSE(g.s.at("Canvas/NoVideo").shownSelf()) << "gone again";
    }
}

INSTANTIATE_TEST_SUITE_P(ShippedButtons, Reward, ::testing::ValuesIn(kRewards),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace

namespace {

// The two continue rewards of the shared lose panel ask each quiz's screen on its own.
struct PanelsCase {
    const char* name;
    const char* button;
    bool placement;
    // These two flags are forced on the screens after a picture quiz loss, whichever quiz was
    // really played.
    bool pictureShown;
    bool textShown;
};
void PrintTo(const PanelsCase& c, std::ostream* os) { *os << c.name; }

class ContinueByPanel : public ::testing::TestWithParam<PanelsCase> {};

// Tells which quizzes went on by the random draws they make, and in what order.
TEST_P(ContinueByPanel, TheQuizzesWhoseScreensAreShownGoOnPictureQuizFirst) {
    const PanelsCase& c = GetParam();
    Game g;
    g.placements.setReady("Rewarded_Android");
    g.losePicture();
    g.s.at("Canvas/PictureQuiz").setShown(c.pictureShown);
    g.s.at("Canvas/TextQuiz").setShown(c.textShown);
    g.loadAll();
    const auto pictureRecords = static_cast<std::int32_t>(g.picture().questions.size());
    const auto textRecords = static_cast<std::int32_t>(g.text().questionsEngl.size());
    ASSERT_NE(pictureRecords, textRecords) << "the draws below are told apart by their pool size";
    // Playing up to the loss made draws of its own; without clearing them they would be counted as
    // the continue's.
    g.s.w.random.asked.clear();

    g.s.press(c.button);
    if (c.placement) {
        g.finishPlacement();
    } else {
        g.advance(0.2);
        g.watchVideo();
    }
    // A continue rebuilds its quiz's pool and draws from all of it.
    std::vector<std::string> drew;
    // The upper bound of a draw names its pool: if the picture quiz had 30 records, a request with
    // max 30 would count as "picture". Draws with other bounds are ignored.
    for (const auto& [min, max] : g.s.w.random.asked) {
        if (max == pictureRecords) drew.push_back("picture");
        if (max == textRecords) drew.push_back("text");
    }
    std::vector<std::string> expected;
    if (c.pictureShown) expected.push_back("picture");
    if (c.textShown) expected.push_back("text");
    // Order and number both count: with both screens shown it must be exactly one picture draw,
    // then one text draw; with neither, none.
    EXPECT_EQ(drew, expected);
    // With no quiz to go on, the panel stays up even though the video was watched.
    EXPECT_EQ(g.s.at("Canvas/LosePanel").shownSelf(), !c.pictureShown && !c.textShown);
    EXPECT_EQ(g.s.component<kq::Button>(c.button).interactable, true);
}

// Two buttons, each with the four combinations of shown screens.
const PanelsCase kPanels[] = {
    {"videoBoth", "Canvas/LosePanel/ContinueButton", false, true, true},
    {"videoPicture", "Canvas/LosePanel/ContinueButton", false, true, false},
    {"videoText", "Canvas/LosePanel/ContinueButton", false, false, true},
    {"videoNeither", "Canvas/LosePanel/ContinueButton", false, false, false},
    {"quickBoth", "Canvas/LosePanel/QuickContinue", true, true, true},
    {"quickPicture", "Canvas/LosePanel/QuickContinue", true, true, false},
    {"quickText", "Canvas/LosePanel/QuickContinue", true, false, true},
    {"quickNeither", "Canvas/LosePanel/QuickContinue", true, false, false},
};
INSTANTIATE_TEST_SUITE_P(LosePanel, ContinueByPanel, ::testing::ValuesIn(kPanels),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(ShippedCoins, EachFinishedCoinVideoAddsExactlyFiftyAndASkippedOneNothing) {
    Game g;
    g.playPicture();
    // The button stays off until its placement is ready; the frame after setReady lets the scene
    // notice before the press.
    EXPECT_FALSE(g.s.component<kq::Button>("Canvas/PictureQuiz/Game/CoinsButton").interactable);
    g.placements.setReady("rewardedVideo");
    g.frame();
    for (int video = 1; video <= 2; ++video) {
        g.s.press("Canvas/PictureQuiz/Game/CoinsButton");
        EXPECT_EQ(g.placements.shows.back(), "rewardedVideo");
        g.finishPlacement();
        // The total runs on: 50 after the first video, 100 after the second, in the store and on
        // the label alike.
        EXPECT_EQ(g.s.w.store.get("Mon1"), 50 * video);
        EXPECT_EQ(g.s.text("Canvas/PictureQuiz/Game/TopBar/Coins/Value"), std::to_string(50 * video));
    }
    g.s.press("Canvas/PictureQuiz/Game/CoinsButton");
    g.finishPlacement(ShowResult::Skipped);
    EXPECT_EQ(g.s.w.store.get("Mon1"), 100);
    // One init after three videos shows that pressing the button does not initialise again. The
    // ASSERT also guards the index below.
    ASSERT_EQ(g.placements.inits.size(), 1u) << "the coin button initialised the placement SDK at start";
    EXPECT_FALSE(g.placements.inits[0].testMode);
}

// The card's quick skip watched to its end, and "+50" tapped in the frame its video ends: the skip's video pays the
// skip, and the coins come only with a video of their own watched to the end.
TEST(ShippedCoins, APlus50TappedAsAnotherVideoEndsPaysOnlyForItsOwnVideo) {
    Game g;
    g.placements.setReady("Rewarded_Android");
    g.placements.setReady("rewardedVideo");
    g.playPicture();
    g.picture().Help();
    g.s.press("Canvas/PictureQuiz/Game/PictureCard/QuickSkip");
    g.placements.finish("Rewarded_Android", ShowResult::Finished);
    g.s.press("Canvas/PictureQuiz/Game/CoinsButton");  // the tap comes before the video's end is delivered
    EXPECT_EQ(shownAnswers(g.picture()), 4) << "the skip was paid";
    EXPECT_EQ(g.s.w.store.get("Mon1"), 0);
    g.finishPlacement(ShowResult::Skipped);
    EXPECT_EQ(g.s.w.store.get("Mon1"), 0);
    g.s.press("Canvas/PictureQuiz/Game/CoinsButton");
    g.finishPlacement();
    EXPECT_EQ(g.s.w.store.get("Mon1"), 50);
}

// After a hint, a right answer's marks play with the two answers still gone; the next question brings all four.
TEST(ShippedHint, TheHiddenAnswersStayGoneThroughARightAnswerAndComeBackWithTheNextQuestion) {
    struct Quiz {
        const char* name;
        std::function<void(Game&)> play;
        std::function<void(Game&)> hint;
        std::function<void(Game&)> answerRight;
        std::function<int(Game&)> shown;
    };
    auto rightOf = [](auto& q, const std::string& right) {
        for (std::size_t i = 0; i < 4; ++i) {
            if (q.butts[i]->object().shownSelf() && q.PersNames[i]->text() == right) return q.butts[i]->object().path();
        }
        return std::string();
    };
    const Quiz quizzes[] = {
        {"picture", [](Game& g) { g.playPicture(); }, [](Game& g) { g.picture().Help(); },
         [&](Game& g) { g.s.press(rightOf(g.picture(), g.picture().currentQ->answers[0])); },
         [](Game& g) { return shownAnswers(g.picture()); }},
        {"text", [](Game& g) { g.playText(); }, [](Game& g) { g.text().Help(); },
         [&](Game& g) { g.s.press(rightOf(g.text(), g.text().currentQEng->answersEng[0])); },
         [](Game& g) { return shownAnswers(g.text()); }},
        {"test", [](Game& g) { g.playMode("TestButton"); }, [](Game& g) { g.modes().Help(); },
         [](Game& g) {
             VictoryGame& v = g.modes();
             for (std::size_t i = 0; i < 4; ++i) {
                 if (v.QuestionAnswer[i]->text() == v.currentQ->answersTest[0]) g.s.press(v.butts[i]->object().path());
             }
         },
         [](Game& g) { return shownAnswers(g.modes()); }},
    };
    for (const Quiz& q : quizzes) {
        SCOPED_TRACE(q.name);
        Game g;
        q.play(g);
        q.hint(g);
        ASSERT_EQ(q.shown(g), 2);
        q.answerRight(g);
        g.advance(0.4);
        EXPECT_EQ(q.shown(g), 2) << "while the marks play";
        g.advance(0.2);
        EXPECT_EQ(q.shown(g), 4) << "with the next question";
    }
}

// The extra modes' skip and Continue bring back what a hint hid with their reward: pressed before a video has
// loaded, they change nothing.
TEST(ShippedHint, TheExtraModesSkipAndContinueBringTheHiddenAnswersBackOnlyWithTheReward) {
    for (const bool lose : {false, true}) {
        SCOPED_TRACE(lose ? "Continue" : "skip");
        Game g;
        if (lose) {
            g.loseTest();
        } else {
            g.playMode("TestButton");
        }
        g.modes().Help();
        const std::string button =
            lose ? "Canvas/ExtraModes/CanLose/Card/ContinueButton" : "Canvas/ExtraModes/CanClassic/SkipButton";
        g.s.press(button);
        g.advance(0.5);
        EXPECT_EQ(shownAnswers(g.modes()), 2) << "no video, no reward";
        g.loadAll();
        g.s.press(button);
        g.advance(0.2);
        EXPECT_EQ(shownAnswers(g.modes()), 2) << "not while the video plays";
        g.watchVideo();
        EXPECT_EQ(shownAnswers(g.modes()), 4);
    }
}

// No button that plays a video goes without the mark, whichever kind of video it plays.
TEST(ShippedNoVideo, EveryButtonThatPlaysAVideoWearsTheMark) {
    Game g;
    int buttons = 0;
    g.scene().walk([&](kq::Object& o) {
        if (o.get<kavren::RewardedVideoReward>() == nullptr && o.get<kavren::PlacementReward>() == nullptr) return;
        ++buttons;
        const kq::Object* mark = o.child("VideoMark");
        const kq::Image* image = mark != nullptr ? mark->get<kq::Image>() : nullptr;
        EXPECT_TRUE(image != nullptr && image->sprite() != nullptr && image->sprite()->path == "pictures/ui/video.png")
            << o.path();
    });
    EXPECT_EQ(buttons, 17);
}

// The coin button too; and in Russian the note speaks Russian. A second press while it is up keeps it up the whole
// time again.
TEST(ShippedNoVideo, TheCoinButtonSaysSoTooInTheInterfaceLanguage) {
    Game g(1);
    g.playPicture();
    EXPECT_NE(g.s.at("Canvas/PictureQuiz/Game/CoinsButton").child("VideoMark"), nullptr);
    g.s.press("Canvas/PictureQuiz/Game/CoinsButton");
    EXPECT_TRUE(g.s.at("Canvas/NoVideo").shownInTree());
    EXPECT_EQ(g.s.text("Canvas/NoVideo/Label"), "Сейчас нет видео");
    g.advance(1.0);
    g.s.press("Canvas/PictureQuiz/Game/CoinsButton");
    g.advance(1.0);
    EXPECT_TRUE(g.s.at("Canvas/NoVideo").shownSelf());
    g.advance(1.0);
    EXPECT_FALSE(g.s.at("Canvas/NoVideo").shownSelf());
    EXPECT_EQ(g.s.w.store.get("Mon1"), 0);
}

// The shared panel's "»" continues the text quiz alone: each quiz's start shows or hides it, whichever came before.
TEST(ShippedLosePanel, TheTextQuizsOwnContinueIsThereOnlyForTheTextQuiz) {
    Game g;
    g.losePicture();
    EXPECT_FALSE(g.s.at("Canvas/LosePanel/TextContinue").shownSelf());
    g.s.press("Canvas/LosePanel/HomeButton");
    g.s.press("Canvas/PictureQuiz/Menu/HomeButton");
    g.loseText();
    EXPECT_TRUE(g.s.at("Canvas/LosePanel/TextContinue").shownSelf());
    g.s.press("Canvas/LosePanel/HomeButton");
    g.s.press("Canvas/TextQuiz/Menu/HomeButton");
    g.losePicture();
    EXPECT_FALSE(g.s.at("Canvas/LosePanel/TextContinue").shownSelf()) << "the text quiz played first";
}

// The interstitial: once when the game has started, then after a loss when the player starts again; never on an
// answer.
TEST(ShippedInterstitial, ComesAtStartAndAgainOnlyWhenARunStartsOverAfterALoss) {
    Game g;
    // Sums the shows of every interstitial record, closed ones included, so the number is a
    // running total for the whole game.
    auto interstitialsShown = [&g] {
        int shown = 0;
        for (std::size_t i = 0; i < g.units.count(); ++i) {
            const auto& r = g.units.record(i);
            if (r.kind == kq::FakeAdUnitSdk::Kind::Interstitial) shown += r.shows;
        }
        return shown;
    };
    auto closeInterstitial = [&g] {
        for (std::size_t i = 0; i < g.units.count(); ++i) {
            const auto& r = g.units.record(i);
            if (r.kind == kq::FakeAdUnitSdk::Kind::Interstitial && r.showing) g.units.close(i);
        }
        g.frame();
    };
    g.loadAll();
    g.advance(0.3);
    EXPECT_EQ(interstitialsShown(), 1);
    closeInterstitial();
    // The next interstitial is loaded straight away; without one ready, the checks that no ad
    // appears would pass for the wrong reason.
    g.loadAll();

    g.playPicture();
    g.s.press("Canvas/PictureQuiz/Game/Answers/Answer0");
    g.advance(2.0);
    EXPECT_EQ(interstitialsShown(), 1) << "a right answer brings no ad";
    g.s.press("Canvas/PictureQuiz/Game/Answers/Answer1");
    g.advance(0.5);
    EXPECT_EQ(interstitialsShown(), 1) << "nor does the loss itself";
    g.s.press("Canvas/LosePanel/AgainButton");
    // Checked without a frame in between: the press itself brings up the ad.
    EXPECT_EQ(interstitialsShown(), 2);
    closeInterstitial();
    g.loadAll();

    g.s.press("Canvas/PictureQuiz/Game/TopBar/BackButton");
    g.advance(1.0);
    g.s.press("Canvas/PictureQuiz/Menu/HomeButton");
    g.loseTest();
    g.s.press("Canvas/ExtraModes/CanLose/Card/AgainButton");
    EXPECT_EQ(interstitialsShown(), 3) << "the extra modes' Again too";
}

}  // namespace
