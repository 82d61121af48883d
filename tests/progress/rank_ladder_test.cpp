/*
 * Checks the rank ladder in two halves: the refresh that fills progress texts and opens ranks, and
 * the separate check that celebrates a newly met threshold. A fixture builds the whole screen in a
 * fake world, with both best scores stored first, because the value is their sum and is computed
 * when the scene begins. Tests then begin the scene, call the refresh or the check by hand, and
 * compare colours, visibility, texts, log lines, clips and sounds with what the fakes recorded.
 * The refresh treats a threshold as reached from its value upwards, while the celebration needs
 * the exact value.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "content/keys.h"
#include "platform/clip_player.h"
#include "platform/image.h"
#include "platform/label.h"
#include "platform/sound_player.h"
#include "progress/rank_pref.h"
#include "progress/rank_system.h"
#include "support/fakes.h"

namespace {

using kavren::rankPref;
using kavren::RankSystem;

// The first two are the unreached look of pictures and of texts, the last is the reached look of
// both. expectLook compares against them, so they must stay different from white for a change to
// show.
const kq::Color kGrey{0.35f, 0.35f, 0.45f, 1};
const kq::Color kMuted{0.66f, 0.69f, 0.84f, 1};
const kq::Color kWhite{1, 1, 1, 1};

// The rank screen as content builds it: the ladder on "Main Camera", four ranks in their unreached look, the two
// rank-up panels, and the rank-up check on another object.
// The ladder is content; this one has the shipped thresholds unless a test gives its own.
using Ladder = std::array<kavren::RankStep, 4>;
// The outer braces are the std::array, the next pair its inner array, then one pair per step.
// Thresholds ascend, which lets the tests describe the reached ranks as a count from the bottom.
const Ladder kShippedLadder{{{10, "Tavik", "Тавик"}, {50, "Melrow", "Мелров"}, {100, "Surrel", "Суррел"},
                             {200, "Ondrak", "Ондрак"}}};

// The two pointers refer to components living in w, so they are of use only while this screen
// exists.
struct LadderScreen {
    kqtest::World w;
    RankSystem* ranks = nullptr;
    rankPref* pref = nullptr;

    // Does not begin the scene: a test can still change the setup or attach an observer before
    // anything starts.
    explicit LadderScreen(int score1 = 0, int score2 = 0, const Ladder& ladder = kShippedLadder) {
        w.store.set(kavren::keys::Score1, score1);
        w.store.set(kavren::keys::Score2, score2);
        auto& camera = w.object("Main Camera");
        ranks = &camera.add<RankSystem>();
        ranks->ranks = ladder;
        camera.add<kq::SoundPlayer>();
        auto& screen = w.object("Ranks");
        for (std::size_t i = 0; i < 4; ++i) {
            auto& rank = w.object("Rank" + std::to_string(i + 1), &screen);
            ranks->rankPicture[i] = &w.object("Picture", &rank).add<kq::Image>();
            ranks->rankPicture[i]->color = kGrey;
            ranks->rankLockImage[i] = &w.object("Lock", &rank).add<kq::Image>();
            ranks->rankReachedImage[i] = &w.object("Reached", &rank).add<kq::Image>();
            // Lock shown and reached mark hidden is the starting state; opening a rank swaps the
            // two.
            ranks->rankReachedImage[i]->object().hide();
            ranks->rankTitleLabel[i] = &w.object("Title", &rank).add<kq::Label>();
            ranks->rankTitleLabel[i]->color = kMuted;
            ranks->rankProgressLabel[i] = &w.object("Progress", &rank).add<kq::Label>();
            ranks->rankProgressLabel[i]->color = kMuted;
            // A text no refresh would write, so a test can tell an untouched label from a
            // rewritten one.
            ranks->rankProgressLabel[i]->setText("as authored");
        }
        kq::Clip rankGame;
        rankGame.name = "RankGame";
        rankGame.duration = 1.0f;
        // The panels get the address of the clip held by the assets, not of the local one, which
        // is gone when the constructor returns.
        const kq::Clip* clip = &w.scene->assets().addClip(rankGame);
        ranks->RankUpPanel1 = &w.object("RankUpPanel1", &screen);
        ranks->RankUpPanel2 = &w.object("RankUpPanel2", &screen);
        ranks->RankUpPanel1->add<kq::ClipPlayer>().addClip(clip);
        ranks->RankUpPanel2->add<kq::ClipPlayer>().addClip(clip);
        ranks->rankSound = w.scene->assets().sound("sounds/rank.wav");
        // Sits on "Ranks" rather than on the camera, so it has to find the ladder on another
        // object when the scene begins.
        pref = &screen.add<rankPref>();
    }

    void setScores(int score1, int score2) {
        w.store.set(kavren::keys::Score1, score1);
        w.store.set(kavren::keys::Score2, score2);
    }
    std::array<std::string, 4> progressTexts() const {
        std::array<std::string, 4> out;
        for (std::size_t i = 0; i < 4; ++i) out[i] = ranks->rankProgressLabel[i]->text();
        return out;
    }
    // Every part of rank i looks reached, or every part still has the scene's unreached look.
    void expectLook(std::size_t i, bool reached) const {
        // Names the rank in a failure, since every rank fails on the same lines here.
        SCOPED_TRACE("rank " + std::to_string(i + 1));
        EXPECT_EQ(ranks->rankPicture[i]->color, reached ? kWhite : kGrey);
        EXPECT_EQ(ranks->rankLockImage[i]->object().shownSelf(), !reached);
        EXPECT_EQ(ranks->rankReachedImage[i]->object().shownSelf(), reached);
        EXPECT_EQ(ranks->rankTitleLabel[i]->color, reached ? kWhite : kMuted);
        EXPECT_EQ(ranks->rankProgressLabel[i]->color, reached ? kWhite : kMuted);
    }
};

struct LadderCase {
    const char* name;
    int score1;
    int score2;
    std::array<std::string, 4> texts;
    // How many ranks are open, counted from the lowest: with 2, indexes 0 and 1 look reached and 2
    // and 3 do not.
    std::size_t reached;
};

// GoogleTest finds this by argument lookup and prints the case's name instead of its raw bytes.
void PrintTo(const LadderCase& c, std::ostream* os) { *os << c.name; }

class RankLadder : public ::testing::TestWithParam<LadderCase> {};

TEST_P(RankLadder, RefreshShowsProgressForAllAndOpensEveryRankUpToTheValue) {
    const LadderCase& c = GetParam();
    LadderScreen s(c.score1, c.score2);
    s.w.scene->begin();
    s.ranks->RankUpdate();
    EXPECT_EQ(s.ranks->valueRank, c.score1 + c.score2);
    EXPECT_EQ(s.progressTexts(), c.texts);
    for (std::size_t i = 0; i < 4; ++i) s.expectLook(i, i < c.reached);
}

// Each text is the value capped at the threshold, over the threshold: 35 + 25 = 60 gives "50/50"
// but "60/100". The case names become test names, so they must be unique and hold no spaces or
// punctuation.
INSTANTIATE_TEST_SUITE_P(
    Values, RankLadder,
    ::testing::Values(
        LadderCase{"freshInstall", 0, 0, {"0/10", "0/50", "0/100", "0/200"}, 0},
        LadderCase{"oneShort", 9, 0, {"9/10", "9/50", "9/100", "9/200"}, 0},
        LadderCase{"firstRankFromBothQuizzes", 4, 6, {"10/10", "10/50", "10/100", "10/200"}, 1},
        LadderCase{"twoRanks", 35, 25, {"10/10", "50/50", "60/100", "60/200"}, 2},
        // Each threshold from one below and exactly on it.
        LadderCase{"oneShortOfMelrow", 49, 0, {"10/10", "49/50", "49/100", "49/200"}, 1},
        LadderCase{"onMelrow", 25, 25, {"10/10", "50/50", "50/100", "50/200"}, 2},
        LadderCase{"oneShortOfSurrel", 50, 49, {"10/10", "50/50", "99/100", "99/200"}, 2},
        LadderCase{"onSurrel", 0, 100, {"10/10", "50/50", "100/100", "100/200"}, 3},
        LadderCase{"oneShortOfOndrak", 100, 99, {"10/10", "50/50", "100/100", "199/200"}, 3},
        LadderCase{"onOndrak", 124, 76, {"10/10", "50/50", "100/100", "200/200"}, 4},
        LadderCase{"allRanks", 150, 100, {"10/10", "50/50", "100/100", "200/200"}, 4}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(RankLadder, StartComputesTheValueAndLeavesTheScreenAsAuthored) {
    LadderScreen s(35, 25);
    s.w.scene->begin();
    EXPECT_EQ(s.ranks->valueRank, 60);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(s.ranks->rankProgressLabel[i]->text(), "as authored");
        s.expectLook(i, false);
    }
}

// A smaller value later (a reset store, say) rewrites the progress texts but closes no rank again.
TEST(RankLadder, ASmallerValueAfterALargerOneUndoesNoReachedRank) {
    // 120 opens the first three ranks. At 12 only the first threshold is still met, yet ranks two
    // and three must stay open beside texts of "12/50" and "12/100".
    LadderScreen s(120, 0);
    s.w.scene->begin();
    s.ranks->RankUpdate();
    s.setScores(12, 0);
    s.ranks->RankUpdate();
    EXPECT_EQ(s.progressTexts(), (std::array<std::string, 4>{"10/10", "12/50", "12/100", "12/200"}));
    for (std::size_t i = 0; i < 3; ++i) s.expectLook(i, true);
    s.expectLook(3, false);
}

// Best scores from a damaged store must not overflow the sum.
TEST(RankLadder, HugeBestScoresKeepTheValueInRange) {
    // Adding 5 to the largest 32-bit value would overflow, so the expected sum stays at that
    // maximum and every rank counts as reached.
    LadderScreen s(std::numeric_limits<std::int32_t>::max(), 5);
    s.w.scene->begin();
    s.ranks->RankUpdate();
    EXPECT_EQ(s.ranks->valueRank, std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(s.progressTexts(), (std::array<std::string, 4>{"10/10", "50/50", "100/100", "200/200"}));
}

struct RankUpCase {
    int value;
    bool celebrates;
};

void PrintTo(const RankUpCase& c, std::ostream* os) { *os << "rank value " << c.value; }

class RankUpCheck : public ::testing::TestWithParam<RankUpCase> {};

// Exactly on a threshold the panels play (second panel first) and then the rank sound; beside one, nothing. Every
// call logs the bare value and a second call at the same value celebrates again.
TEST_P(RankUpCheck, CelebratesExactlyOnAThresholdEachTimeItIsCalledThere) {
    const RankUpCase& c = GetParam();
    // Splits the value over both scores, the odd point going to the second: 11 becomes 5 and 6.
    // Neither score alone can then pass for the sum.
    LadderScreen s(c.value / 2, c.value - c.value / 2);
    // For each clip, how many sounds had already played when it started; this is what proves the
    // order of clips and sound.
    std::vector<std::size_t> soundsAtEachClip;
    s.w.scene->clipObserver = [&](const kq::Object& o, std::string_view clip) {
        // The assertions below read w.clips, so this observer has to record the clip there as well
        // as count sounds.
        s.w.clips.emplace_back(o.path(), std::string(clip));
        soundsAtEachClip.push_back(s.w.audio.played.size());
    };
    s.w.scene->begin();
    s.pref->RankUp();
    s.pref->RankUp();

    EXPECT_EQ(s.pref->valueRank, c.value);
    const std::string line = std::to_string(c.value);
    EXPECT_EQ(s.w.log.lines, (std::vector<std::string>{line, line}));
    using Clips = std::vector<std::pair<std::string, std::string>>;
    if (c.celebrates) {
        const std::pair<std::string, std::string> two{"Ranks/RankUpPanel2", "RankGame"};
        const std::pair<std::string, std::string> one{"Ranks/RankUpPanel1", "RankGame"};
        EXPECT_EQ(s.w.clips, (Clips{two, one, two, one}));
        // The first call's two clips see no sound, the second call's see the one from the first. A
        // sound between the clips would give 0, 1, 1, 2 instead.
        EXPECT_EQ(soundsAtEachClip, (std::vector<std::size_t>{0, 0, 1, 1})) << "the sound comes after both clips";
        EXPECT_EQ(s.w.soundPaths(), (std::vector<std::string>{"sounds/rank.wav", "sounds/rank.wav"}));
    } else {
        EXPECT_TRUE(s.w.clips.empty());
        EXPECT_TRUE(s.w.audio.played.empty());
    }
}

// Values just beside a threshold must stay silent, and so must 201, although a refresh would show
// every rank as reached there.
INSTANTIATE_TEST_SUITE_P(Values, RankUpCheck,
                         ::testing::Values(RankUpCase{0, false}, RankUpCase{9, false}, RankUpCase{10, true},
                                           RankUpCase{11, false}, RankUpCase{49, false}, RankUpCase{50, true},
                                           RankUpCase{99, false}, RankUpCase{100, true}, RankUpCase{150, false},
                                           RankUpCase{199, false}, RankUpCase{200, true}, RankUpCase{201, false}),
                         [](const auto& p) { return "value" + std::to_string(p.param.value); });

// Another ladder in the content is another game: its thresholds open the ranks, fill the progress lines and
// decide the celebrations.
TEST(RankLadder, TheThresholdsAreTheContentsOwn) {
    // Shares no threshold with the shipped ladder, so numbers fixed in the code would fail here. A
    // value of 7 reaches the steps at 3 and 7.
    const Ladder ladder{{{3, "a", "а"}, {7, "b", "б"}, {20, "c", "в"}, {45, "d", "г"}}};
    LadderScreen s(4, 3, ladder);
    s.w.scene->begin();
    s.ranks->RankUpdate();
    EXPECT_EQ(s.progressTexts(), (std::array<std::string, 4>{"3/3", "7/7", "7/20", "7/45"}));
    for (std::size_t i = 0; i < 4; ++i) s.expectLook(i, i < 2);
    s.pref->RankUp();
    EXPECT_EQ(s.w.clips.size(), 2u) << "7 is a threshold of this ladder";
    // 10 is a threshold of the shipped ladder only. The scores change after the scene began, so
    // the check must read them anew: a remembered 7 would celebrate again and make four clips.
    s.setScores(10, 0);
    s.pref->RankUp();
    EXPECT_EQ(s.w.clips.size(), 2u) << "10 is not";
}

// Without a ladder on "Main Camera" the check still logs and does nothing else.
TEST(RankUpCheck, WithoutALadderOnMainCameraItOnlyLogs) {
    for (const bool cameraExists : {false, true}) {
        SCOPED_TRACE(cameraExists ? "camera without a ladder" : "no camera");
        kqtest::World w;
        w.store.set(kavren::keys::Score1, 10);
        // The camera gets a sound player but no ladder, so finding the object is not enough to
        // celebrate.
        if (cameraExists) w.object("Main Camera").add<kq::SoundPlayer>();
        auto& pref = w.object("Ranks").add<rankPref>();
        w.scene->begin();
        EXPECT_EQ(pref.rank, nullptr);
        pref.RankUp();
        // The logged 10 comes from the stored scores, which shows that the value does not depend
        // on a ladder being there.
        EXPECT_EQ(w.log.lines, (std::vector<std::string>{"10"}));
        EXPECT_TRUE(w.clips.empty());
        EXPECT_TRUE(w.audio.played.empty());
    }
}

TEST(RankUpCheck, FindsTheLadderOnMainCameraAtStart) {
    LadderScreen s;
    s.w.scene->begin();
    EXPECT_EQ(s.pref->rank, s.ranks);
}

}  // namespace
