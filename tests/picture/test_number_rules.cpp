// The number rules: a 64-bit significand, the single-precision degree
// factor, truncation toward zero.
#include <gtest/gtest.h>

#include <bit>
#include <cfloat>

#include "picture/number_rules.h"

using namespace orvenit;

// Pins the numeric behaviour the drawing relies on: the precision of Extended, the exact bits of
// stupen, sines that stay just off whole numbers, and trunc32 on both sides of zero. The tests are
// independent, but the sine test needs the precision that the first one checks.
TEST(NumberRules, ExtendedArithmeticKeepsSixtyFourBitsAtRunTime) {
    // The x87 precision control must not have been lowered to double.
    Extended one = 1;
    Extended tiny = 0x1p-63;
    // The empty asm may have changed the value as far as the compiler knows, so the sum is
    // computed at run time, not folded.
    const auto keep_in_memory = [](Extended& v) { asm volatile("" : : "r"(&v) : "memory"); };
    keep_in_memory(one);
    keep_in_memory(tiny);
    EXPECT_NE(one + tiny, one);
    EXPECT_EQ(FLT_EVAL_METHOD == 0 || FLT_EVAL_METHOD == 2, true);
}

TEST(NumberRules, StupenIsTheFloatNearestToPiOver180) {
    EXPECT_EQ(std::bit_cast<std::uint32_t>(stupen), 0x3C8EFA35u);
    EXPECT_LT(Extended(stupen), Extended(3.141592653589793) / 180);
}

TEST(NumberRules, SineOfNinetyDegreesStaysJustBelowOne) {
    const Extended s = sin_ext(Extended(90) * stupen);
    EXPECT_LT(s, Extended(1));
    EXPECT_GT(s, Extended(1) - Extended(1e-16));
    // 65 - 5e-17 held as a double becomes exactly 65
    EXPECT_EQ(as_double(64 + s), Extended(65));
    // Below 65 extended values lie 2^-57 apart, about 7e-18, so the gap of 5e-17 survives; doubles
    // there are 1.4e-14 apart.
    EXPECT_LT(64 + s, Extended(65));
    EXPECT_EQ(sin_ext(0), Extended(0));
    EXPECT_EQ(cos_ext(0), Extended(1));
}

struct Truncation {
    Extended value;
    std::int32_t result;
};

class TruncTowardZero : public testing::TestWithParam<Truncation> {};

// Rounding downward would turn -2.9999999999999996 into -3; truncation gives -2.
TEST_P(TruncTowardZero, TruncatesTowardZeroNotDownward) { EXPECT_EQ(trunc32(GetParam().value), GetParam().result); }

INSTANTIATE_TEST_SUITE_P(NumberRules, TruncTowardZero,
                         testing::Values(Truncation{-99.83, -99}, Truncation{16.999999999999996, 16},
                                         Truncation{-2.9999999999999996, -2}, Truncation{-0.5, 0},
                                         Truncation{205.9999, 205}, Truncation{-139.0, -139}));
