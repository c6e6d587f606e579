// The random source: one 64-bit linear congruential sequence from state 1.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "picture/random_source.h"

using namespace orvenit;

// Pins the generator to fixed numbers, then holds its jumps to the states that single steps reach.
// nahodne takes its results from the same sequence that next() walks, and skip(n) and after(n)
// move the state without handing out values, so the two paths are compared by state() alone.
TEST(RandomSourceTest, FirstValuesFromTheStartingState) {
    RandomSource z;
    EXPECT_EQ(z.next(), 346);
    EXPECT_EQ(z.next(), 13854878);
    EXPECT_EQ(z.next(), 1621890440);
    EXPECT_EQ(z.next(), 816282396);
}

TEST(RandomSourceTest, BoundIsTakenByItsAbsoluteValue) {
    RandomSource positive, negative;
    // The results are the values of next() modulo 7: 346 = 49 * 7 + 3 gives 3, and 13854878 leaves
    // 2.
    for (int expected : {3, 2, 2, 6, 3}) {
        EXPECT_EQ(nahodne(positive, 7), expected);
        EXPECT_EQ(nahodne(negative, -7), expected);
    }
}

TEST(RandomSourceTest, ZeroBoundDrawsNothing) {
    RandomSource z;
    EXPECT_EQ(nahodne(z, 0), 0);
    EXPECT_EQ(z.state(), 1u);
    EXPECT_EQ(nahodne(z, 7), 3);  // the sequence goes on where it stood
}

TEST(RandomSourceTest, ResultsStayInsideTheBound) {
    RandomSource z;
    for (int n : {1, 2, 40, 2800, -2800, 2147483647})
        for (int k = 0; k < 1000; ++k) {
            const int r = nahodne(z, n);
            ASSERT_GE(r, 0);
            // Compared in 64 bits; for -2800 the results lie in 0 to 2799.
            ASSERT_LT(std::int64_t(r), std::llabs(n));
        }
}

class Skip : public testing::TestWithParam<std::uint64_t> {};

TEST_P(Skip, JumpEqualsStepping) {
    RandomSource jump, steps;
    jump.skip(GetParam());
    for (std::uint64_t k = 0; k < GetParam(); ++k) steps.next();
    EXPECT_EQ(jump.state(), steps.state());
}

INSTANTIATE_TEST_SUITE_P(RandomSourceTest, Skip, testing::Values(0u, 1u, 2u, 3u, 40u, 41u, 1000u, 65537u));

TEST(RandomSourceTest, TheLongestJumpComesBackAfterOneMoreStep) {
    // The sequence has the full period 2^64.
    RandomSource z;
    z.skip(~std::uint64_t{0});
    // Over a full period state 1 comes once in 2^64 steps, so 2^64 - 1 steps stop just short of
    // it.
    EXPECT_NE(z.state(), 1u);
    z.next();
    EXPECT_EQ(z.state(), 1u);
}

TEST(RandomSourceTest, CountFixesTheStateWhereverItWraps) {
    RandomSource a;
    a.skip(std::numeric_limits<std::uint64_t>::max());
    a.next();  // 2^64 values: the sequence is back at its start
    EXPECT_EQ(a.count(), 0u);
    EXPECT_EQ(a.state(), RandomSource{}.state());
    RandomSource b;
    for (int k = 0; k < 1000; ++k) b.next();
    EXPECT_EQ(RandomSource::after(1000).state(), b.state());
    EXPECT_EQ(b.count(), 1000u);
}
