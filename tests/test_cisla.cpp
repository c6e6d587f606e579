// The number rules: a 64-bit significand, the single-precision degree
// factor, truncation toward zero.
#include <gtest/gtest.h>

#include <bit>
#include <cfloat>

#include "cisla.h"

TEST(Cisla, ExtendedArithmeticKeepsSixtyFourBitsAtRunTime) {
    // The x87 precision control must not have been lowered to double.
    volatile Extended one = 1;
    volatile Extended tiny = 0x1p-63L;
    EXPECT_NE(one + tiny, one);
    EXPECT_EQ(FLT_EVAL_METHOD == 0 || FLT_EVAL_METHOD == 2, true);
}

TEST(Cisla, StupenIsTheFloatNearestToPiOver180) {
    EXPECT_EQ(std::bit_cast<std::uint32_t>(stupen), 0x3C8EFA35u);
    EXPECT_LT(Extended(stupen), 3.14159265358979323846264338327950288L / 180);
}

TEST(Cisla, SineOfNinetyDegreesStaysJustBelowOne) {
    const Extended s = sin_ext(Extended(90) * stupen);
    EXPECT_LT(s, 1.0L);
    EXPECT_GT(s, 1.0L - 1e-16L);
    // 65 - 5e-17 held as a double becomes exactly 65
    EXPECT_EQ(as_double(64 + s), 65.0L);
    EXPECT_LT(64 + s, 65.0L);
    EXPECT_EQ(sin_ext(0), 0.0L);
    EXPECT_EQ(cos_ext(0), 1.0L);
}

struct Orezanie {
    Extended hodnota;
    std::int32_t vysledok;
};

class TruncTowardZero : public testing::TestWithParam<Orezanie> {};

TEST_P(TruncTowardZero, TruncatesTowardZeroNotDownward) {
    EXPECT_EQ(trunc32(GetParam().hodnota), GetParam().vysledok);
}

INSTANTIATE_TEST_SUITE_P(Cisla, TruncTowardZero,
                         testing::Values(Orezanie{-99.83L, -99}, Orezanie{16.99999999999999926L, 16},
                                         Orezanie{-2.99999999999999926L, -2}, Orezanie{-0.5L, 0},
                                         Orezanie{205.9999L, 205}, Orezanie{-139.0L, -139}));
