// The random source: one 64-bit linear congruential sequence from state 1.
#include <gtest/gtest.h>

#include "nahodne.h"

TEST(Nahodne, FirstValuesFromTheStartingState) {
    NahodnyZdroj z;
    EXPECT_EQ(z.dalsie(), 346);
    EXPECT_EQ(z.dalsie(), 13854878);
    EXPECT_EQ(z.dalsie(), 1621890440);
    EXPECT_EQ(z.dalsie(), 816282396);
}

TEST(Nahodne, BoundIsTakenByItsAbsoluteValue) {
    NahodnyZdroj kladny, zaporny;
    // Both generators start in the same state and advance together, so equal results in all five
    // rounds also show that the sign does not change how much is drawn.
    for (int expected : {3, 2, 2, 6, 3}) {
        EXPECT_EQ(nahodne(kladny, 7), expected);
        EXPECT_EQ(nahodne(zaporny, -7), expected);
    }
}

TEST(Nahodne, ZeroBoundDrawsNothing) {
    NahodnyZdroj z;
    EXPECT_EQ(nahodne(z, 0), 0);
    EXPECT_EQ(z.stav(), 1u);
    EXPECT_EQ(nahodne(z, 7), 3);  // the sequence goes on where it stood
}

TEST(Nahodne, ResultsStayInsideTheBound) {
    NahodnyZdroj z;
    for (int n : {1, 2, 40, 2800, -2800, 2147483647})
        for (int k = 0; k < 1000; ++k) {
            const int r = nahodne(z, n);
            ASSERT_GE(r, 0);
            // Compared in 64 bits through llabs, so negative bounds are checked by their size. For
            // n = 1 this leaves 0 as the sole result.
            ASSERT_LT(std::int64_t(r), std::llabs(n));
        }
}

class Preskok : public testing::TestWithParam<std::uint64_t> {};

TEST_P(Preskok, JumpEqualsStepping) {
    NahodnyZdroj skok, kroky;
    skok.preskoc(GetParam());
    // Stepping takes time proportional to the count, which keeps the parameters small; the largest
    // jump has its own test.
    for (std::uint64_t k = 0; k < GetParam(); ++k) kroky.dalsie();
    EXPECT_EQ(skok.stav(), kroky.stav());
}

INSTANTIATE_TEST_SUITE_P(Nahodne, Preskok, testing::Values(0u, 1u, 2u, 3u, 40u, 41u, 1000u, 65537u));

TEST(Nahodne, TheLongestJumpComesBackAfterOneMoreStep) {
    // The sequence has the full period 2^64.
    NahodnyZdroj z;
    // This is 2^64 - 1 steps, one short of the full cycle.
    z.preskoc(~std::uint64_t{0});
    EXPECT_NE(z.stav(), 1u);
    z.dalsie();
    EXPECT_EQ(z.stav(), 1u);
}
