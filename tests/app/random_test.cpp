/*
 * Checks the seeded number source by its results: exact sequences for seed 3, then bounds and
 * coverage for seed 7, then ranges with nothing in them. The upper bound is exclusive throughout,
 * and a generator's draws depend on the ones before it, so each sequence starts from a fresh one.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "app/runtime.h"

namespace {

using kavren::app::StdRandom;

std::vector<std::int32_t> draws(std::uint32_t seed, std::int32_t min, std::int32_t max, int n) {
    StdRandom random(seed);
    std::vector<std::int32_t> out;
    for (int i = 0; i < n; ++i) out.push_back(random.range(min, max));
    return out;
}

// The same seed draws the same numbers whatever compiler and standard library built the game: these are the
// numbers of the desktop build and of the browser's, pinned.
TEST(SeededRandom, DrawsTheSameSequenceEverywhere) {
    EXPECT_EQ(draws(3, 0, 124, 8), (std::vector<std::int32_t>{6, 108, 109, 91, 4, 92, 40, 41}));
    EXPECT_EQ(draws(3, -5, -2, 6), (std::vector<std::int32_t>{-4, -3, -4, -5, -4, -5}));
    const auto lo = std::numeric_limits<std::int32_t>::min();
    const auto hi = std::numeric_limits<std::int32_t>::max();
    // The width here, 4294967295, does not fit a signed 32-bit integer, so this pins the
    // arithmetic at the widest range.
    EXPECT_EQ(draws(3, lo, hi, 3), (std::vector<std::int32_t>{218175338, -1843722600, 893988089}));
}

TEST(SeededRandom, StaysInItsRangeAndReachesEveryValue) {
    struct Case {
        std::int32_t min, max;
    };
    for (const Case c : {Case{0, 1}, Case{0, 4}, Case{-3, 4}, Case{10, 13}}) {
        StdRandom random(7);
        // One counter a value: {-3, 4} gets seven, with -3 counted in slot 0 and 3 in slot 6.
        std::vector<int> seen(static_cast<std::size_t>(c.max - c.min), 0);
        for (int i = 0; i < 400; ++i) {
            const std::int32_t v = random.range(c.min, c.max);
            ASSERT_GE(v, c.min);
            ASSERT_LT(v, c.max);
            ++seen[static_cast<std::size_t>(v - c.min)];
        }
        for (int n : seen) EXPECT_GT(n, 0) << c.min << ".." << c.max;
    }
}

TEST(SeededRandom, AnEmptyRangeGivesItsStart) {
    StdRandom random(1);
    EXPECT_EQ(random.range(5, 5), 5);
    // A maximum below the minimum counts as empty too.
    EXPECT_EQ(random.range(5, 2), 5);
}

}  // namespace
