#include <gtest/gtest.h>

#include <limits>

#include "app/frame_loop.h"

namespace {

using kavren::app::clockStep;
using kavren::app::restUntil;

constexpr double kNothingDue = std::numeric_limits<double>::infinity();

// A rest lasts until the next change, never less than the frame's own share and never more than a second.
TEST(FrameLoop, RestsUntilTheNextChangeWithinAFrameAndASecond) {
    struct Case {
        const char* what;
        double due, now, frameLeft, rest;
    };
    for (const Case& c : {
             Case{"a sequence due in half a second", 10.5, 10.0, 0.01, 0.5},
             Case{"one due sooner than the frame ends", 10.005, 10.0, 0.01, 0.01},
             Case{"one already late", 9.0, 10.0, 0.01, 0.01},
             Case{"one due in a minute", 70.0, 10.0, 0.01, 1.0},
             Case{"nothing due at all", kNothingDue, 10.0, 0.01, 1.0},
             Case{"a frame that overran its share", kNothingDue, 10.0, -0.02, 1.0},
             Case{"an overrun frame with a change due now", 10.0, 10.0, -0.02, 0.0},
         }) {
        SCOPED_TRACE(c.what);
        EXPECT_DOUBLE_EQ(restUntil(c.due, c.now, c.frameLeft), c.rest);
    }
}

// The clock sees every rest the loop chose, so a sequence slept towards is due when the loop wakes; time past it
// (a stall) moves the clock a tenth of a second at most.
TEST(FrameLoop, TheClockSeesTheRestsItChoseAndCutsOnlyOverruns) {
    struct Case {
        const char* what;
        double real, rested, step;
    };
    for (const Case& c : {
             Case{"a frame at the display's pace", 1.0 / 60.0, 0.012, 1.0 / 60.0},
             Case{"a rest of a second, slept out", 1.004, 1.0, 1.004},
             Case{"a rest of half a second, ended early by a tap", 0.2, 0.5, 0.2},
             Case{"a stall of five seconds after a frame", 5.0, 0.012, 0.112},
             Case{"a stall of ten seconds during a rest of a second", 10.0, 1.0, 1.1},
             Case{"a stall with no rest at all", 3.0, 0.0, 0.1},
             Case{"an overrun frame whose rest came out negative", 0.5, -0.03, 0.1},
             Case{"a clock that went backwards", -0.5, 0.012, 0.0},
         }) {
        SCOPED_TRACE(c.what);
        EXPECT_DOUBLE_EQ(clockStep(c.real, c.rested), c.step);
    }
}

}  // namespace
