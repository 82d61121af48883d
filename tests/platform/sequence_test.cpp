#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/object.h"
#include "platform/scene.h"
#include "support/fakes.h"

namespace {

// A component whose sequences write down the clock at each step.
struct Recorder : kq::Component {
    std::vector<double> stamps;
    double now() const { return scene().clock().now(); }

    kq::Sequence twoWaits() {
        stamps.push_back(now());
        co_await kq::seconds(0.5);
        stamps.push_back(now());
        co_await kq::seconds(0.25);
        stamps.push_back(now());
        co_await kq::nextFrame();
        stamps.push_back(now());
    }
    kq::Sequence repeating(double period, int* ticks) {
        for (;;) {
            ++*ticks;
            co_await kq::seconds(period);
        }
    }
};

struct FrameRate {
    const char* name;
    double step;
};

class SequenceTiming : public ::testing::TestWithParam<FrameRate> {};

// A wait resumes at the first frame whose clock has reached the time it was due, whatever the frame rate, and a
// chained wait counts from when the previous one was due, not from the late frame that resumed it.
TEST_P(SequenceTiming, WaitsResumeAtTheFirstFrameAtOrPastTheirDueTime) {
    const double step = GetParam().step;
    kqtest::World w;
    auto& rec = w.object("o").add<Recorder>();
    w.scene->begin();
    rec.run(rec.twoWaits());
    ASSERT_EQ(rec.stamps.size(), 1u) << "runs at once up to its first wait";
    EXPECT_EQ(rec.stamps[0], 0.0);

    auto firstFrameAtOrAfter = [&](double due) { return std::ceil(due / step - 1e-6) * step; };
    w.scene->advance(2.0, step);
    w.scene->frame(step);  // with one huge frame both timed waits end in it; the one-frame wait needs the next
    ASSERT_EQ(rec.stamps.size(), 4u);
    EXPECT_NEAR(rec.stamps[1], firstFrameAtOrAfter(0.5), 1e-9);
    EXPECT_NEAR(rec.stamps[2], firstFrameAtOrAfter(0.75), 1e-9);
    EXPECT_NEAR(rec.stamps[3], rec.stamps[2] + step, 1e-9) << "one frame after the step before";
}

TEST_P(SequenceTiming, ARepeatingSequenceDoesNotDrift) {
    const double step = GetParam().step;
    kqtest::World w;
    auto& rec = w.object("o").add<Recorder>();
    w.scene->begin();
    int ticks = 0;
    rec.run(rec.repeating(0.2, &ticks));
    w.scene->advance(2.0, step);
    // Ticks at 0, 0.2, ..., 2.0: eleven, at any frame rate (a long frame catches up).
    EXPECT_EQ(ticks, 11);
}

INSTANTIATE_TEST_SUITE_P(FrameRates, SequenceTiming,
                         ::testing::Values(FrameRate{"fps60", 1.0 / 60.0}, FrameRate{"fps7", 1.0 / 7.0},
                                           FrameRate{"oneHugeFrame", 2.0}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(Sequence, OneFrameWaitsResumeOnTheNextFrameOnly) {
    kqtest::World w;
    auto& rec = w.object("o").add<Recorder>();
    w.scene->begin();
    int steps = 0;
    auto frames = [&]() -> kq::Sequence {
        for (;;) {
            ++steps;
            co_await kq::nextFrame();
        }
    };
    rec.run(frames());
    EXPECT_EQ(steps, 1);
    w.scene->frame(10.0);  // however long the frame, one step per frame
    EXPECT_EQ(steps, 2);
    w.scene->frame(0.001);
    EXPECT_EQ(steps, 3);
}

TEST(Sequence, ZeroAndNegativeWaitsTakeOneFrameInsteadOfSpinning) {
    kqtest::World w;
    auto& rec = w.object("o").add<Recorder>();
    w.scene->begin();
    int steps = 0;
    auto spin = [&](double d) -> kq::Sequence {
        for (;;) {
            ++steps;
            co_await kq::seconds(d);
        }
    };
    rec.run(spin(0.0));
    rec.run(spin(-1.0));
    w.scene->frame(1.0);
    EXPECT_EQ(steps, 4);
}

struct Flag {
    bool* destroyed;
    ~Flag() { *destroyed = true; }
};

TEST(Sequence, DestroyingTheOwnerStopsLaterStepsAndFreesTheFrame) {
    kqtest::World w;
    auto& o = w.object("o");
    auto& rec = o.add<Recorder>();
    w.scene->begin();
    bool frameGone = false;
    int after = 0;
    auto seq = [&]() -> kq::Sequence {
        Flag f{&frameGone};
        co_await kq::seconds(0.5);
        ++after;
    };
    rec.run(seq());
    w.scene->advance(0.2);
    o.destroy();
    EXPECT_TRUE(frameGone);
    w.scene->advance(1.0);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(w.scene->scheduler().pending(), 0u);
}

TEST(Sequence, MovingOntoALiveHandleDestroysTheOldFrame) {
    kqtest::World w;
    bool firstGone = false;
    bool secondGone = false;
    auto make = [](bool* gone) -> kq::Sequence {
        Flag f{gone};
        co_await kq::seconds(1.0);
    };
    kq::Sequence a = make(&firstGone);
    kq::Sequence b = make(&secondGone);
    a.begin(w.scene->scheduler());
    EXPECT_EQ(w.scene->scheduler().pending(), 1u);
    a = std::move(b);
    EXPECT_TRUE(firstGone);
    EXPECT_FALSE(secondGone);
    EXPECT_EQ(w.scene->scheduler().pending(), 0u) << "the destroyed frame withdrew its wake-up";
}

TEST(Sequence, SeveralRunSideBySideAndADestroyedOneDoesNotDisturbTheOthers) {
    kqtest::World w;
    auto& keep = w.object("keep").add<Recorder>();
    auto& doomedObject = w.object("doomed");
    auto& doomed = doomedObject.add<Recorder>();
    w.scene->begin();
    int a = 0, b = 0, c = 0;
    keep.run(keep.repeating(0.1, &a));
    keep.run(keep.repeating(0.3, &b));
    doomed.run(doomed.repeating(0.1, &c));
    w.scene->advance(0.55);
    // A sequence step may destroy another sequence's owner while the scheduler is resuming: deferred to the walk's end.
    auto killer = [&]() -> kq::Sequence {
        co_await kq::seconds(0.1);
        doomedObject.destroy();
    };
    keep.run(killer());
    w.scene->advance(0.5);
    EXPECT_EQ(a, 11);
    EXPECT_EQ(b, 4);
    EXPECT_EQ(c, 7);  // 0 .. 0.6: the step due at the destroying moment may still run in that frame, none after
}

}  // namespace
