/*
 * Records the clock time of each rank sound and compares the list with the expected schedule. Time
 * moves one frame at a time, because a sound is stamped with the clock as it stands when note()
 * next looks.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/sound_player.h"
#include "progress/swoshh_rank.h"
#include "support/fakes.h"

namespace {

using kavren::SwoshhRAnk;

struct Swoosh {
    kqtest::World w;
    // Members initialise in this order: the carrier needs the world, and the component needs the
    // carrier.
    kq::Object& carrier = w.object("Swoosh");
    SwoshhRAnk& swoosh = carrier.add<SwoshhRAnk>();
    std::vector<double> times;  // clock time of each sound played, in order

    Swoosh() {
        carrier.add<kq::SoundPlayer>();
        swoosh.rankSound = w.scene->assets().sound("sounds/rank.wav");
        w.scene->begin();
    }
    void note() {
        while (times.size() < w.audio.played.size()) times.push_back(w.scene->clock().now());
    }
    void frames(double seconds) {
        // Catches sounds played before any frame has run, which gives the first one its time of
        // 0.0.
        note();
        // The small tolerance keeps a rounding remainder from adding an extra frame.
        for (double left = seconds; left > 1e-9; left -= kq::Scene::kFrameStep) {
            w.scene->frame(kq::Scene::kFrameStep);
            note();
        }
    }
};

void expectTimes(const std::vector<double>& got, const std::vector<double>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-6) << "sound " << i;
}

TEST(SwhoshGo, FourRankSoundsAtOnceAndAfterEachOfThreeWaitsAndTheRunEndsWithTheFourthWait) {
    Swoosh s;
    s.swoosh.SwhoshGo();
    // 0.75 falls inside the fourth wait, which lasts from 0.6 to 0.8.
    s.frames(0.75);
    EXPECT_EQ(s.swoosh.runningSequences(), 1u) << "still in its fourth wait";
    s.frames(0.25);
    expectTimes(s.times, {0.0, 0.2, 0.4, 0.6});
    EXPECT_EQ(s.swoosh.runningSequences(), 0u);
    for (auto& p : s.w.audio.played) {
        EXPECT_EQ(p.path, "sounds/rank.wav");
        EXPECT_FLOAT_EQ(p.volume, 1.0f);
    }
}

TEST(SwhoshGo, ASecondCallStartsItsOwnRunBesideTheFirst) {
    Swoosh s;
    s.swoosh.SwhoshGo();
    s.frames(0.1);
    s.swoosh.SwhoshGo();
    s.frames(1.0);
    expectTimes(s.times, {0.0, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7});
}

}  // namespace
