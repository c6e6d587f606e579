// SoftExtended against the x87 itself: every result compared bit for bit with
// long double over boundary operands and millions of random ones.
// ORVENIT_EXTENDED_RANDOM sets the random operands per generator (sanitizer
// builds may lower it); the boundary cases always run in full.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cctype>
#include <cfenv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <limits>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "picture/number_rules.h"
#include "picture/soft_extended.h"

using namespace orvenit;

namespace {

// Feeds the same operands to the processor's long double and to SoftExtended and compares the raw
// encodings of the results. Ext80 is the common form: x87() and SoftExtended::from_bits load it on
// the two sides, and the bits() overloads bring results back. Generators draw operands from a
// seeded Rng, the check functions push both results into a Tally, and the test fails at the end in
// expect_none, which reports the first differences. Comparing encodings rather than values keeps
// signed zeros and NaN payloads apart.
static_assert(std::numeric_limits<long double>::digits == 64, "the reference must be the x87 format");

// The picture keeps such constants; they must be usable at compile time.
constexpr SoftExtended ten = 10;
// Both sides are narrowed to double, so this shows that the product works in constant expressions;
// agreement of all 64 significand bits is tested at run time.
static_assert(double(ten * SoftExtended(stupen)) == double(10.0L * stupen));
// -10 / 4 is -2.5, which truncates to -2; rounding downward would give -3.
static_assert(std::int64_t(-ten / 4) == -2);

// The x87 format stores its integer bit explicitly as bit 63 of the significand, so normal numbers
// have this bit set.
constexpr std::uint64_t top = std::uint64_t(1) << 63;
constexpr std::uint64_t ones = ~std::uint64_t(0);
// Unbiased limits of normal numbers: adding the bias 16383 gives the stored fields 1 and 0x7FFE.
// Field 0 is left for zero and denormals, 0x7FFF for infinities and NaNs.
constexpr int min_normal = -16382, max_exponent = 16383;

// Assembles the value in memory instead of computing it, so encodings that no arithmetic produces,
// such as unnormals, also reach the hardware. The layout is little-endian: eight bytes of
// significand, then two of sign and exponent.
long double x87(Ext80 b) {
    unsigned char bytes[sizeof(long double)] = {};
    std::memcpy(bytes, &b.mantissa, 8);
    // The sign is bit 15 above the 15-bit exponent: minus one has exponent field 0x3FFF and gives
    // 0xBFFF.
    const std::uint16_t se = std::uint16_t((b.negative ? 0x8000 : 0) | b.exponent);
    std::memcpy(bytes + 8, &se, 2);
    long double x;
    std::memcpy(&x, bytes, sizeof x);
    return x;
}

// Inverse of x87(). It reads just the ten bytes that carry the value; the rest of a long double is
// padding with unspecified content, which would make equal results look different.
Ext80 bits(long double x) {
    unsigned char bytes[sizeof(long double)];
    std::memcpy(bytes, &x, sizeof x);
    Ext80 b;
    std::uint16_t se;
    std::memcpy(&b.mantissa, bytes, 8);
    std::memcpy(&se, bytes + 8, 2);
    b.negative = se >> 15;
    b.exponent = se & 0x7FFF;
    return b;
}
Ext80 bits(const SoftExtended& x) { return x.bits(); }
// A double is compared as its 64-bit pattern, because == would call +0 and -0 equal and a NaN
// different from itself.
std::uint64_t bits(double x) { return std::bit_cast<std::uint64_t>(x); }

// One prints as +3fff:8000000000000000: sign, exponent field, significand.
std::string show(Ext80 b) {
    char s[48];
    std::snprintf(s, sizeof s, "%c%04x:%016llx", b.negative ? '-' : '+', unsigned(b.exponent),
                  static_cast<unsigned long long>(b.mantissa));
    return s;
}
// Serves the patterns of doubles as well as the masks from comparisons().
std::string show(std::uint64_t b) {
    char s[24];
    std::snprintf(s, sizeof s, "%016llx", static_cast<unsigned long long>(b));
    return s;
}
std::string show(std::int64_t i) { return std::to_string(i); }

// Appends in place: GCC 12 at -O3 warns falsely about "literal" + std::string.
template <typename... Pieces>
std::string text(const Pieces&... pieces) {
    // The fold expands to ((s += first) += second) and so on, so the pieces are appended from left
    // to right.
    std::string s;
    (s += ... += pieces);
    return s;
}

// Finite values by sign, unbiased exponent and normalized significand;
// below the normal range encoded as the x87 denormal.
Ext80 make(bool negative, int exponent, std::uint64_t mantissa) {
    // Clamping keeps an exponent that is too large finite: without it the field would run into
    // 0x7FFF, the code of infinities and NaNs, or wrap beyond it.
    if (exponent > max_exponent) exponent = max_exponent;
    if (exponent >= min_normal) return {negative, std::uint16_t(exponent + 16383), mantissa};
    // Field 0 has the same scale as field 1, so the missing exponent steps become a right shift:
    // exponent -16383 shifts by one. Bits pushed out are dropped, not rounded.
    const int shift = min_normal - exponent;
    // A shift by 64 or more is undefined in C++, hence the explicit zero. Exponent -16446 is the
    // first to get there, and the sign survives as a signed zero.
    return {negative, 0, shift >= 64 ? 0 : mantissa >> shift};
}

// fistp under truncation: the hardware's answer also where a C++ cast would
// be undefined.
std::int64_t x87_truncate(long double x) {
    // Above -2^63 - 1 and below 2^63 the truncated value fits, so the cast is defined. A NaN fails
    // both comparisons and takes the path below.
    if (x > -0x1p63L - 1 && x < 0x1p63L) return static_cast<std::int64_t>(x);
    // llrintl rounds by the current mode, so the mode is switched toward zero and then put back;
    // the other comparisons depend on rounding to nearest. Out of range, the x87 store delivers
    // 0x8000000000000000.
    const int mode = std::fegetround();
    std::fesetround(FE_TOWARDZERO);
    const long long r = std::llrintl(x);
    std::fesetround(mode);
    return r;
}

// Counts compared results and keeps the first few differences.
struct Tally {
    // differing counts every mismatch, while report holds the text of at most ten, so a broken
    // operation does not build millions of lines.
    std::uint64_t compared = 0, differing = 0;
    std::string report;

    // Both arguments must have the same type Bits, so two different representations cannot be
    // compared by accident. describe is called just for a mismatch that gets reported, which
    // spares the matching results the cost of building text.
    template <typename Bits, typename Describe>
    void operator()(const Bits& hardware, const Bits& soft, Describe describe) {
        ++compared;
        if (hardware == soft) return;
        if (++differing <= 10) report += text(describe(), ": x87 ", show(hardware), ", soft ", show(soft), "\n");
    }
    // The count is printed on success too, so a run with few or no random operands can be told
    // from a full one.
    void expect_none(const std::string& what) {
        std::printf("[ %s: %llu results compared, %llu differing ]\n", what.c_str(),
                    static_cast<unsigned long long>(compared), static_cast<unsigned long long>(differing));
        EXPECT_EQ(differing, 0u) << report;
    }
};

// The seed is fixed and each test creates its own Rng, so a reported difference comes back on the
// next run of the same build, whichever other tests run.
struct Rng {
    std::mt19937_64 g{0x5EED0F87};
    std::uint64_t next() { return g(); }
    // Both ends are included: in(0, 3) has four outcomes.
    int in(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(g); }
    bool coin() { return g() & 1; }
    std::uint64_t mantissa() { return g() | top; }
    // Few significant bits: exact products, ties, powers of two.
    std::uint64_t short_mantissa() { return mantissa() & (ones << (64 - in(1, 64))); }
    // Below bit p exactly one half of bit p + 1, or just above or below it.
    std::uint64_t half_at(int p) {
        // Callers compute p from exponent distances and can land outside the word: the ties
        // generator reaches from -1 to 66.
        p = std::clamp(p, 0, 63);
        // For p = 10 this keeps random bits 63 to 11, sets bit 10 and clears bits 9 to 0. For p =
        // 63 the mask is written out, as ones << 64 would be undefined.
        std::uint64_t m = (mantissa() & (p == 63 ? top : ones << (p + 1))) | (std::uint64_t(1) << p);
        // Outcomes 0 and 1 leave the exact half, 2 goes just above it and 3 just below. The test
        // against top stops the subtraction from borrowing out of bit 63, which would leave the
        // significand unnormalized.
        const int nudge = in(0, 3);
        if (nudge == 2) m |= 1;
        if (nudge == 3 && m > top) m -= 1;
        return m;
    }
};

// The value is read as decimal; 0 switches the random operands off and leaves the fixed ones.
std::size_t random_count() {
    const char* n = std::getenv("ORVENIT_EXTENDED_RANDOM");
    return n ? std::strtoull(n, nullptr, 10) : 1000000;
}

// Every kind of encoding the x87 knows, at the edges of its ranges.
std::vector<Ext80> boundary_values() {
    const std::vector<Ext80> positive = {
        {false, 0, 0},                             // zero
        {false, 0, 1},                             // smallest denormal
        {false, 0, 3},                             //
        {false, 0, top - 1},                       // largest denormal
        {false, 0, top | 5},                       // pseudo-denormal
        {false, 1, top},                           // smallest normal
        {false, 1, ones},                          //
        {false, 2, top},                           //
        {false, 0x3FBF, top},                      // 2^-64
        {false, 0x3FC0, top},                      // 2^-63
        {false, 0x3FFE, ones},                     // just below one
        {false, 0x3FFF, top},                      // one
        {false, 0x3FFF, top | 1},                  // just above one
        {false, 0x3FFF, top | (top >> 1)},         // 1.5
        {false, 0x4000, top | (top >> 1)},         // 3
        {false, 0x4002, top | (top >> 2)},         // 10
        {false, 0x403D, ones},                     // 2^63 - 1
        {false, 0x403E, top},                      // 2^63
        {false, 0x403E, top | 1},                  //
        {false, 0x403F, top},                      // 2^64
        {false, 0x7FFE, ones},                     // largest finite
        {false, 0x7FFE, top},                      //
        {false, 0x7FFF, top},                      // infinity
        {false, 0x7FFF, top | (top >> 1)},         // quiet NaN
        {false, 0x7FFF, top | (top >> 1) | 7},     //
        {false, 0x7FFF, top | 1},                  // signalling NaN
        {false, 0x3FFF, 0x4000000000000000},       // unnormal
        {false, 0x7FFF, 0},                        // pseudo-infinity
        {false, 0x7FFF, 0x4000000000000001},       // pseudo-NaN
        bits(static_cast<long double>(stupen)),    //
        bits(0.1L),                                //
        bits(static_cast<long double>(1e300)),     //
        bits(static_cast<long double>(4.9e-324)),  //
    };
    std::vector<Ext80> all = positive;
    // The copy b takes the sign, so positive stays as it is. The 33 encodings become 66, negative
    // zero and negative NaNs among them.
    for (Ext80 b : positive) {
        b.negative = true;
        all.push_back(b);
    }
    return all;
}

// --- Construction -------------------------------------------------------

template <typename T>
void check_construction(const char* what, std::vector<T> values, const std::function<T(Rng&)>& random) {
    // The random values are appended to the fixed ones, so both go through the same comparison.
    // Widening is exact for these types: 64 significand bits hold an int64 magnitude up to 2^63, a
    // float's 24 bits and a double's 53.
    Rng rng;
    for (std::size_t k = random_count(); k > 0; --k) values.push_back(random(rng));
    Tally tally;
    for (const T v : values) {
        tally(bits(static_cast<long double>(v)), bits(SoftExtended(v)),
              [&] { return text(what, " ", std::to_string(v)); });
    }
    tally.expect_none(text("construction from ", what));
}

// The integer lists include the minimum, whose magnitude does not fit the type itself and would
// overflow a plain negation. The int64 list also has 2^53 + 1, which a detour through double would
// round away.
TEST(SoftExtended, ConstructionIsExact) {
    using I32 = std::numeric_limits<std::int32_t>;
    using I64 = std::numeric_limits<std::int64_t>;
    check_construction<int>("int", {0, 1, -1, 7, -7, I32::max(), I32::min(), I32::min() + 1, 1 << 30},
                            [](Rng& r) { return int(std::int32_t(r.next()) >> r.in(0, 31)); });
    check_construction<std::int64_t>(
        "int64",
        {0, 1, -1, I64::max(), I64::min(), I64::min() + 1, (std::int64_t(1) << 53) + 1, -(std::int64_t(1) << 62)},
        [](Rng& r) { return std::int64_t(r.next()) >> r.in(0, 63); });
    // Values are given as bit patterns because signalling NaNs and particular payloads have no
    // plain literal.
    const auto floats = [](std::initializer_list<std::uint32_t> b) {
        std::vector<float> v;
        for (std::uint32_t x : b) v.push_back(std::bit_cast<float>(x));
        return v;
    };
    // Random patterns also reach the special values: one float in 256 has the all-ones exponent of
    // infinities and NaNs. Among doubles it is one in 2048.
    check_construction<float>("float",
                              floats({0x00000000, 0x80000000, 0x3C8EFA35 /* stupen */, 0x00000001, 0x007FFFFF,
                                      0x00800000, 0x7F7FFFFF, 0xFF800000, 0x7FC00000, 0x7F800001, 0xFFBFFFFF}),
                              [](Rng& r) { return std::bit_cast<float>(std::uint32_t(r.next())); });
    const auto doubles = [](std::initializer_list<std::uint64_t> b) {
        std::vector<double> v;
        for (std::uint64_t x : b) v.push_back(std::bit_cast<double>(x));
        return v;
    };
    check_construction<double>(
        "double",
        doubles({0x0, 0x8000000000000000, 0x1, 0x000FFFFFFFFFFFFF, 0x0010000000000000, 0x7FEFFFFFFFFFFFFF,
                 0x7FF0000000000000, 0xFFF0000000000000, 0x7FF8000000000000, 0x7FF0000000000001, 0xFFF7FFFFFFFFFFFF}),
        [](Rng& r) { return std::bit_cast<double>(r.next()); });
    // The literal is the float's exact decimal expansion, so a constant held as a closer
    // approximation of pi/180 would fail here.
    EXPECT_EQ(SoftExtended(stupen).bits(), bits(static_cast<long double>(0.01745329238474369049072265625L)));
}

// --- Operations on pairs ------------------------------------------------

struct BinaryOp {
    const char* name;
    // Operands are passed by value, so the compound forms in the table modify the function's own
    // copies and check_pair can reuse the same operands for the next operation.
    long double (*x87)(long double, long double);
    SoftExtended (*soft)(SoftExtended, SoftExtended);
};

// The first four are what the random operands run through.
constexpr BinaryOp binary_ops[] = {
    {"+", [](long double a, long double b) { return a + b; }, [](SoftExtended a, SoftExtended b) { return a + b; }},
    {"-", [](long double a, long double b) { return a - b; }, [](SoftExtended a, SoftExtended b) { return a - b; }},
    {"*", [](long double a, long double b) { return a * b; }, [](SoftExtended a, SoftExtended b) { return a * b; }},
    {"/", [](long double a, long double b) { return a / b; }, [](SoftExtended a, SoftExtended b) { return a / b; }},
    {"+=", [](long double a, long double b) { return a += b; }, [](SoftExtended a, SoftExtended b) { return a += b; }},
    {"-=", [](long double a, long double b) { return a -= b; }, [](SoftExtended a, SoftExtended b) { return a -= b; }},
    {"*=", [](long double a, long double b) { return a *= b; }, [](SoftExtended a, SoftExtended b) { return a *= b; }},
    {"/=", [](long double a, long double b) { return a /= b; }, [](SoftExtended a, SoftExtended b) { return a /= b; }},
};

// Packs six answers into bits 0 to 5, so one comparison covers them together. a < b sets !=, < and
// <=, giving 2 + 4 + 8 = 14; equal operands give 1 + 8 + 32 = 41; with a NaN just != holds, giving
// 2.
template <typename T>
std::uint64_t comparisons(const T& a, const T& b) {
    return std::uint64_t(a == b) | std::uint64_t(a != b) << 1 | std::uint64_t(a < b) << 2 | std::uint64_t(a <= b) << 3 |
           std::uint64_t(a > b) << 4 | std::uint64_t(a >= b) << 5;
}

// Adds one result per operation plus one for the comparisons. The operands are loaded once on
// either side from the same encodings.
void check_pair(Tally& tally, Ext80 a, Ext80 b, std::span<const BinaryOp> ops) {
    const long double ha = x87(a), hb = x87(b);
    const SoftExtended sa = SoftExtended::from_bits(a), sb = SoftExtended::from_bits(b);
    for (const BinaryOp& op : ops) {
        tally(bits(op.x87(ha, hb)), bits(op.soft(sa, sb)), [&] { return text(show(a), " ", op.name, " ", show(b)); });
    }
    tally(comparisons(ha, hb), comparisons(sa, sb), [&] { return text("comparisons of ", show(a), " and ", show(b)); });
}

// 66 values give 4356 ordered pairs, and with eight operations and the comparison mask 39204
// results. Both orders of a pair are run, which matters for subtraction, division and the choice
// between two NaNs.
TEST(SoftExtended, EveryPairOfBoundaryValues) {
    ASSERT_EQ(std::fegetround(), FE_TONEAREST);
    // 2^-63 is the last place of 1 in a 64-bit significand and vanishes in a 53-bit one. volatile
    // keeps the compiler from folding the sum, so the processor's actual setting is tested.
    volatile long double one = 1, tiny = 0x1p-63L;
    ASSERT_NE(one + tiny, one) << "the x87 precision control must be 64 bits";

    const std::vector<Ext80> values = boundary_values();
    Tally tally;
    for (Ext80 a : values)
        for (Ext80 b : values) check_pair(tally, a, b, binary_ops);
    tally.expect_none("boundary pairs");
}

struct PairGenerator {
    const char* name;
    std::pair<Ext80, Ext80> (*make)(Rng&);
};

// Lets GoogleTest print a parameter by its name instead of dumping its bytes.
std::ostream& operator<<(std::ostream& os, const PairGenerator& g) { return os << g.name; }

// The two halves of a braced pair are evaluated in order, but the arguments inside one make() call
// are not, so another compiler may draw different operands from the same seed.
const PairGenerator pair_generators[] = {
    {"wide",
     [](Rng& r) {
         // Exponents are uniform over 32830 steps, of which just 64 lie below the normal range.
         // Denormals are therefore rare here and have their own generator further down.
         return std::pair{make(r.coin(), r.in(min_normal - 64, max_exponent), r.mantissa()),
                          make(r.coin(), r.in(min_normal - 64, max_exponent), r.mantissa())};
     }},
    {"aligned",
     [](Rng& r) {
         // Distances up to 70 cover overlapping significands as well as a smaller operand that
         // lies wholly below the larger one's last place and acts through rounding alone.
         const int e = r.in(-80, 80);
         return std::pair{make(r.coin(), e, r.mantissa()), make(r.coin(), e + r.in(-70, 70), r.mantissa())};
     }},
    // The smaller operand's bits below the larger one's last place (in its
    // binade, the one above or below) are exactly half of it, or just off.
    {"ties",
     [](Rng& r) {
         // The larger operand's last place weighs 2^(e-63) and bit p of the smaller one
         // 2^(e-d-63+p), so bit d - 1 is exactly half a last place. With d = 1 that is bit 0, with
         // d = 64 the leading bit.
         const int e = r.in(-80, 80), d = r.in(1, 66);
         return std::pair{make(r.coin(), e, r.mantissa()), make(r.coin(), e - d, r.half_at(d - 1 + r.in(-1, 1)))};
     }},
    // Significands of all ones, rounding up into the next binade.
    {"carries",
     [](Rng& r) {
         const int e = r.in(-80, 80), d = r.in(0, 66);
         // ones plus half a last place rounds to 2^64, which no longer fits: the significand has
         // to become top and the exponent grow by one. Flipping the lowest two bits at random also
         // gives neighbours that do not carry.
         const std::uint64_t m = r.coin() ? ones ^ (r.next() & 3) : top;
         return std::pair{make(r.coin(), e, m), make(r.coin(), e - d, r.coin() ? r.half_at(d - 1) : r.mantissa())};
     }},
    // Nearly equal magnitudes, often exactly equal.
    {"cancellation",
     [](Rng& r) {
         const int e = r.in(-80, 80);
         const std::uint64_t m = r.mantissa();
         std::uint64_t n = m;
         // One time in eight n stays equal to m. Otherwise the difference has a random length up
         // to 64 bits, so cancellation leaves anything from a single bit to a full significand.
         if (r.in(0, 7) != 0) {
             const std::uint64_t delta = r.next() >> r.in(0, 63);
             const bool up = r.coin();
             n = up ? m + delta : m - delta;
             // Rejects a sum that wrapped past 2^64 and a difference that lost bit 63 or wrapped
             // below zero.
             if (!(n & top) || (up ? n < m : n > m)) n = m;  // stays a normalized significand
         }
         const int binade = r.in(0, 3) == 0 ? r.in(-1, 1) : 0;
         return std::pair{make(r.coin(), e, m), make(r.coin(), e + binade, n)};
     }},
    // Few significant bits: exact and tied products and quotients.
    {"short significands",
     [](Rng& r) {
         return std::pair{make(r.coin(), r.in(-80, 80), r.short_mantissa()),
                          make(r.coin(), r.in(-80, 80), r.short_mantissa())};
     }},
    {"powers of two",
     [](Rng& r) {
         // The first operand is a power of two, so a product keeps the other operand's significand
         // and a quotient is a scaled reciprocal.
         const std::uint64_t others[] = {top, ones, top | 1, r.mantissa()};
         return std::pair{make(r.coin(), r.in(-70, 70), top), make(r.coin(), r.in(-70, 70), others[r.in(0, 3)])};
     }},
    // Results around and inside the denormal range.
    {"underflow",
     [](Rng& r) {
         // The second exponent is chosen so that the result lands near target: for e = -8000 and
         // target = -16400 a product needs -8400. Where it leaves the format's range, make() turns
         // it into a denormal or zero, or clamps it.
         const int target = r.in(min_normal - 70, min_normal + 3), e = r.in(-9000, 9000);
         const auto m = [&] { return r.coin() ? r.short_mantissa() : r.mantissa(); };
         switch (r.in(0, 2)) {
             case 0: return std::pair{make(r.coin(), e, m()), make(r.coin(), target - e + r.in(-1, 1), m())};
             // Division subtracts exponents: e - (e - target) is target again, give or take the
             // random step.
             case 1: return std::pair{make(r.coin(), e, m()), make(r.coin(), e - target + r.in(-1, 1), m())};
             // For sums and differences both operands lie near target themselves, the second up to
             // 70 binades lower.
             default: return std::pair{make(r.coin(), target, m()), make(r.coin(), target - r.in(0, 70), m())};
         }
     }},
    // Results around the largest finite value.
    {"overflow",
     [](Rng& r) {
         const int target = r.in(max_exponent - 3, max_exponent), e = r.in(1, 9000);
         const std::uint64_t m = r.coin() ? ones : r.mantissa();
         switch (r.in(0, 2)) {
             case 0: return std::pair{make(r.coin(), e, m), make(r.coin(), target - e + r.in(-1, 1), r.mantissa())};
             // A divisor with exponent 0 to -2 leaves the quotient near target or raises it by up
             // to two binades, across the limit.
             case 1: return std::pair{make(r.coin(), target, m), make(r.coin(), -r.in(0, 2), r.mantissa())};
             default:
                 return std::pair{make(r.coin(), target, m),
                                  make(r.coin(), target - r.in(0, 66), r.half_at(r.in(0, 63)))};
         }
     }},
    // Special encodings against ordinary values.
    {"specials",
     [](Rng& r) {
         // Built on the first call and kept, since this function runs once per random pair.
         static const std::vector<Ext80> special = boundary_values();
         const auto pick = [&] {
             return r.coin() ? special[std::size_t(r.in(0, int(special.size()) - 1))]
                             : make(r.coin(), r.in(-70, 70), r.mantissa());
         };
         return std::pair{pick(), pick()};
     }},
};

class RandomPairs : public testing::TestWithParam<PairGenerator> {};

TEST_P(RandomPairs, MatchTheX87BitForBit) {
    Rng rng;
    Tally tally;
    for (std::size_t k = random_count(); k > 0; --k) {
        const auto [a, b] = GetParam().make(rng);
        // The first four entries leave out the compound assignments, so a pair yields five
        // results: four operations and the comparison mask.
        check_pair(tally, a, b, std::span(binary_ops).first(4));
    }
    tally.expect_none(text("random pairs, ", GetParam().name));
}

INSTANTIATE_TEST_SUITE_P(SoftExtended, RandomPairs, testing::ValuesIn(pair_generators), [](const auto& info) {
    std::string name = info.param.name;
    // GoogleTest allows only letters, digits and underscores in these names, so "short
    // significands" becomes short_significands. The cast matters because isalnum is undefined for
    // negative char values.
    for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
});

// --- Conversions out ------------------------------------------------------

void check_single(Tally& tally, Ext80 a) {
    // Four results per value: the rounding to double, the truncation to int64, the negation, and
    // the double widened back.
    const long double h = x87(a);
    const SoftExtended s = SoftExtended::from_bits(a);
    tally(bits(static_cast<double>(h)), bits(static_cast<double>(s)), [&] { return text("double(", show(a), ")"); });
    tally(x87_truncate(h), static_cast<std::int64_t>(s), [&] { return text("int64(", show(a), ")"); });
    // Negation has to flip the sign bit: computing 0 - x instead would turn +0 into +0, not -0.
    tally(bits(-h), bits(-s), [&] { return text("-", show(a)); });
    tally(bits(static_cast<long double>(static_cast<double>(h))), bits(SoftExtended(static_cast<double>(s))),
          [&] { return text("as_double(", show(a), ")"); });
}

TEST(SoftExtended, BoundaryValuesConvert) {
    Tally tally;
    // The 66 boundary values and the ten below give 304 results. Near 2^63 the spacing is 0.5
    // below and 1 above, so 2^63 - 0.5 is exact and truncates to 2^63 - 1, while -2^63 - 0.5 is a
    // tie that rounds to -2^63 before it is tested.
    for (Ext80 a : boundary_values()) check_single(tally, a);
    // Truncation just inside and outside the int64 range.
    for (long double x : {0x1p63L, -0x1p63L, -0x1p63L - 0.5L, -0x1p63L - 1, 0x1p63L - 0.5L, 0x1p63L - 1, 0x1p64L,
                          -0.75L, 0.999999L, 9007199254740993.0L})
        check_single(tally, bits(x));
    tally.expect_none("boundary conversions");
}

struct SingleGenerator {
    const char* name;
    Ext80 (*make)(Rng&);
};

std::ostream& operator<<(std::ostream& os, const SingleGenerator& g) { return os << g.name; }

// Bits 10..0 decide the rounding to double's 53 bits.
const SingleGenerator single_generators[] = {
    {"wide", [](Rng& r) { return make(r.coin(), r.in(min_normal - 64, max_exponent), r.mantissa()); }},
    {"double ties",
     [](Rng& r) {
         // A double keeps bits 63 to 11, so bit 10 is half of its last place. The other choice has
         // all kept bits set and random ones below, which carries into the next binade whenever
         // bit 10 is set.
         const std::uint64_t m = r.coin() ? r.half_at(10 + r.in(-1, 1)) : ones ^ (r.next() & 0x7FF);
         return make(r.coin(), r.in(-1022, 1023), m);
     }},
    {"double subnormals",
     [](Rng& r) {
         // Below exponent -1022 a double loses one bit per step, so the half moves up with it: at
         // -1030 it is bit 18. At -1075 it is the leading bit, a tie between zero and the smallest
         // subnormal.
         const int e = r.in(-1022 - 56, -1021);
         return make(r.coin(), e, r.in(0, 3) ? r.half_at(10 + (-1022 - e) + r.in(-1, 1)) : ones);
     }},
    {"double overflow",
     [](Rng& r) {
         // The second choice sets all 53 kept bits, so at exponent 1023 the low bits alone decide:
         // below half the result is the largest double, from half upward it is infinity.
         const std::uint64_t m[] = {ones, r.half_at(10 + r.in(-1, 1)) | (ones << 11), r.mantissa()};
         return make(r.coin(), r.in(1021, 1025), m[r.in(0, 2)]);
     }},
    {"int64 range",
     [](Rng& r) {
         // At exponent 63 just one value still fits an int64: top with a negative sign, which is
         // -2^63.
         const std::uint64_t m[] = {ones, top, top | 1, r.mantissa(), r.short_mantissa()};
         return make(r.coin(), r.in(-2, 65), m[r.in(0, 4)]);
     }},
};

class RandomValues : public testing::TestWithParam<SingleGenerator> {};

TEST_P(RandomValues, ConvertLikeTheX87) {
    Rng rng;
    Tally tally;
    for (std::size_t k = random_count(); k > 0; --k) check_single(tally, GetParam().make(rng));
    tally.expect_none(text("random conversions, ", GetParam().name));
}

INSTANTIATE_TEST_SUITE_P(SoftExtended, RandomValues, testing::ValuesIn(single_generators), [](const auto& info) {
    std::string name = info.param.name;
    for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
});

// --- The picture's own formulas -------------------------------------------

// One segment of each plant: the stem point, the branch bases held as
// doubles, the tips, and the truncations to whole pixels.
struct Segment {
    // Three stages of precision are compared apart: full extended encodings, values rounded to
    // double, and truncated pixels. A mismatch in the first two shows up even when the pixels
    // happen to agree.
    std::array<Ext80, 3> values;
    std::array<std::uint64_t, 3> doubles;
    std::array<std::int64_t, 7> pixels;
    bool operator==(const Segment&) const = default;
};

// The two branches return different types, so if constexpr is needed: the branch not chosen is
// discarded when E is known.
template <typename E>
E from(Ext80 b) {
    if constexpr (std::is_same_v<E, long double>) {
        return x87(b);
    } else {
        return SoftExtended::from_bits(b);
    }
}

// Written once for both number types, so the two sides run the same operations in the same order;
// a step changed here changes for both.
template <typename E>
Segment segment(std::int32_t x0, std::int32_t L, std::int32_t y, std::int32_t i, Ext80 sine, Ext80 sine2,
                std::int32_t m) {
    const E s = from<E>(sine), s2 = from<E>(sine2);
    const E ten = 10;
    const E P = E(x0) + E(L) * s;
    // The sum is rounded to 53 bits and widened again, while P itself stays extended. Without that
    // step a value just under a whole number would stay there and truncate one pixel lower.
    const E T1 = E(static_cast<double>(P + ten));
    const E T2 = E(static_cast<double>(P - ten));
    const E shift = ten * s2;
    const E v = E(i) * s;
    const auto px = [](E x) { return static_cast<std::int64_t>(x); };
    return {{bits(P), bits(shift), bits(v)},
            {bits(static_cast<double>(P)), bits(static_cast<double>(E(m) * stupen)),
             bits(static_cast<double>(s * (E(L) * stupen)))},
            {px(P), px(T1 + shift), px(T2 - shift), px(E(y + 7) + ten * s), px(E(y - 7) - v), px(T1 + v), px(T2 - v)}};
}

// Tally needs this overload for its report. It shows just the stem point; the description passed
// along names the inputs.
std::string show(const Segment& s) { return text("stem ", show(s.values[0])); }

TEST(SoftExtended, PictureFormulasGiveTheSamePixels) {
    // Sines as the picture forms them: of whole degrees and of the wave stem's angles.
    std::vector<Ext80> sines;
    // The factor 1.0L makes the product extended, as m * stupen alone would be computed in float;
    // the angle is then rounded to double before the sine.
    for (std::int32_t m = -140 * 28; m <= 2800 * 28; m += 41) sines.push_back(bits(sinl(double(m * 1.0L * stupen))));
    for (std::int32_t j = 0; j <= 28; ++j)
        for (std::int32_t D = -50; D <= 100; D += 3)
            sines.push_back(bits(sinl(double(cosl(double(j)) * (D * 1.0L * stupen)))));
    for (long double s : {0.0L, -0.0L, 1.0L, -1.0L, 0.5L, -0.5L}) sines.push_back(bits(s));

    Tally tally;
    for (std::size_t k = 0; k < sines.size(); ++k)
        for (std::int32_t x0 : {-100, -50, 0, 50, 100})
            for (std::int32_t L = -20; L <= 20; ++L) {
                // y, i, m and the second sine are derived from the loop counters, which varies
                // them without multiplying the number of cases. 3493 sines, 5 feet and 41 values
                // of L already give 716065 segments.
                const std::int32_t y = std::int32_t((k * 7 + std::size_t(L + 20)) % 201);
                const std::int32_t i = std::int32_t(k % 29), m = std::int32_t(k) * 7 - 3920 + L;
                const Ext80 s2 = sines[(k * 13 + std::size_t(L + 20)) % sines.size()];
                tally(segment<long double>(x0, L, y, i, sines[k], s2, m),
                      segment<SoftExtended>(x0, L, y, i, sines[k], s2, m), [&] {
                          return text("x0 ", std::to_string(x0), " L ", std::to_string(L), " sine ", show(sines[k]));
                      });
            }
    tally.expect_none("picture segments");
}

}  // namespace
