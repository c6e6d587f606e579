// exact_sin and exact_cos against MPFR's sine and cosine rounded once to 64
// bits, on every argument the picture takes and on many others; and glibc's
// x87 sinl and cosl against ours on the picture's arguments.
#include <gmp.h>
#include <mpfr.h>

#include <algorithm>
#include <cfloat>
#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#if defined(__GLIBC__)
#include <gnu/libc-version.h>
#endif

#include "picture/exact_sine.h"

using namespace orvenit;

namespace {

constexpr float stupen = 0.01745329238474369049072265625f;
constexpr int k_first = -3920, k_last = 78400;
constexpr int j_max = 28, D_min = -50, D_max = 100;
const Ext80 nan_pattern{false, 0x7FFF, 0xC000000000000000};

struct Mpfr {
    mpfr_t v;
    explicit Mpfr(mpfr_prec_t precision = 64) { mpfr_init2(v, precision); }
    ~Mpfr() { mpfr_clear(v); }
    Mpfr(const Mpfr&) = delete;
    Mpfr& operator=(const Mpfr&) = delete;
};

// A 64-bit MPFR number's exact bits.
Ext80 to_ext80(const mpfr_t v) {
    if (mpfr_zero_p(v)) return Ext80{mpfr_signbit(v) != 0, 0, 0};
    mpz_t z;
    mpz_init(z);
    const mpfr_exp_t e = mpfr_get_z_2exp(z, v);
    const bool negative = mpz_sgn(z) < 0;
    mpz_abs(z, z);
    EXPECT_EQ(mpz_sizeinbase(z, 2), 64u);
    std::uint64_t mantissa = 0;
    mpz_export(&mantissa, nullptr, -1, sizeof mantissa, 0, 0, z);
    mpz_clear(z);
    return Ext80{negative, std::uint16_t(e + 63 + 16383), mantissa};
}

Ext80 correct(double x, bool cosine) {
    Mpfr a, v;
    mpfr_set_d(a.v, x, MPFR_RNDN);
    if (cosine) mpfr_cos(v.v, a.v, MPFR_RNDN);
    else mpfr_sin(v.v, a.v, MPFR_RNDN);
    return to_ext80(v.v);
}

std::string text(const Ext80& h) {
    char s[64];
    std::snprintf(s, sizeof s, "%c exp %04X man %016" PRIX64, h.negative ? '-' : '+', unsigned(h.exponent), h.mantissa);
    return s;
}

// k * stupen rounded to 64 bits, then to double.
double angle(int k) {
    Mpfr v;
    mpfr_set_si(v.v, k, MPFR_RNDN);
    mpfr_mul_d(v.v, v.v, double(stupen), MPFR_RNDN);
    return mpfr_get_d(v.v, MPFR_RNDN);
}

// cos(j) rounded to 64 bits.
void cos_whole(mpfr_t c, int j) {
    Mpfr a;
    mpfr_set_si(a.v, j, MPFR_RNDN);
    mpfr_cos(c, a.v, MPFR_RNDN);
}

// cos(j) * (D * stupen), every step rounded to 64 bits, then to double.
double wave(int j, int D) {
    Mpfr c, t;
    cos_whole(c.v, j);
    mpfr_set_si(t.v, D, MPFR_RNDN);
    mpfr_mul_d(t.v, t.v, double(stupen), MPFR_RNDN);
    mpfr_mul(t.v, c.v, t.v, MPFR_RNDN);
    return mpfr_get_d(t.v, MPFR_RNDN);
}

struct Argument {
    double x;
    std::string caption;
};

// Both functions on every argument; names the first few that differ.
void compare(const std::vector<Argument>& arguments) {
    int difference_count = 0;
    for (const Argument& a : arguments) {
        for (const bool cosine : {false, true}) {
            const Ext80 ours_value = cosine ? exact_cos(a.x) : exact_sin(a.x);
            const Ext80 mpfr = correct(a.x, cosine);
            if (ours_value == mpfr) continue;
            if (++difference_count <= 10)
                ADD_FAILURE() << (cosine ? "cos" : "sin") << "(" << a.caption << ") x=" << std::hexfloat << a.x << ": "
                              << text(ours_value) << ", MPFR " << text(mpfr);
        }
    }
    EXPECT_EQ(difference_count, 0);
    std::printf("%zu arguments, sin and cos each, %d differences\n", arguments.size(), difference_count);
}

std::vector<Argument> degree_angles() {
    std::vector<Argument> v;
    for (int k = k_first; k <= k_last; ++k) v.push_back({angle(k), "k=" + std::to_string(k)});
    return v;
}

std::vector<Argument> waves() {
    std::vector<Argument> v;
    for (int j = 0; j <= j_max; ++j)
        for (int D = D_min; D <= D_max; ++D)
            v.push_back({wave(j, D), "j=" + std::to_string(j) + " D=" + std::to_string(D)});
    return v;
}

TEST(ExactSine, ExactValues) {
    const double inf = HUGE_VAL;
    struct Case {
        double x;
        bool cosine;
        Ext80 expected;
    } const cases[] = {
        {0.0, false, {false, 0, 0}},
        {-0.0, false, {true, 0, 0}},
        {0.0, true, {false, 16383, 0x8000000000000000}},
        {-0.0, true, {false, 16383, 0x8000000000000000}},
        {inf, false, nan_pattern},
        {-inf, false, nan_pattern},
        {inf, true, nan_pattern},
        {-inf, true, nan_pattern},
        {std::nan(""), false, nan_pattern},
        {-std::nan(""), true, nan_pattern},
    };
    for (const Case& p : cases) {
        const Ext80 h = p.cosine ? exact_cos(p.x) : exact_sin(p.x);
        EXPECT_EQ(h, p.expected) << (p.cosine ? "cos " : "sin ") << p.x << ": " << text(h);
    }
}

TEST(ExactSine, DegreeAngles) { compare(degree_angles()); }

TEST(ExactSine, StemWave) { compare(waves()); }

TEST(ExactSine, WholeNumbers) {
    std::vector<Argument> v;
    for (int j = -j_max; j <= j_max; ++j) v.push_back({double(j), "j=" + std::to_string(j)});
    compare(v);
}

#if defined(__x86_64__) && LDBL_MANT_DIG == 64
// The arguments formed in x87 arithmetic, as the picture forms them, are
// the ones formed with MPFR above.
TEST(ExactSine, ArgumentsAsOnTheX87) {
    for (int k = k_first; k <= k_last; ++k) ASSERT_EQ(double((long double)k * (long double)stupen), angle(k)) << k;
    for (int j = 0; j <= j_max; ++j) {
        Mpfr c;
        cos_whole(c.v, j);
        const long double cos_j = mpfr_get_ld(c.v, MPFR_RNDN);
        for (int D = D_min; D <= D_max; ++D)
            ASSERT_EQ(double(cos_j * ((long double)D * (long double)stupen)), wave(j, D)) << j << " " << D;
    }
}
#endif

// Doubles next to multiples of pi/2, where the reduction cancels most.
TEST(ExactSine, NearMultiplesOfHalfPi) {
    std::vector<Argument> v;
    Mpfr pi(400), t(400);
    mpfr_const_pi(pi.v, MPFR_RNDN);
    auto add_neighbours = [&v](double x, const std::string& caption) {
        double d = x;
        for (int i = 0; i < 2; ++i) d = std::nextafter(d, 0.0);
        for (int i = 0; i < 5; ++i, d = std::nextafter(d, HUGE_VAL)) {
            v.push_back({d, caption});
            v.push_back({-d, caption});
        }
    };
    for (int n = 1; n <= 20000; ++n) {
        mpfr_mul_si(t.v, pi.v, n, MPFR_RNDN);
        mpfr_div_2ui(t.v, t.v, 1, MPFR_RNDN);
        add_neighbours(mpfr_get_d(t.v, MPFR_RNDN), "n=" + std::to_string(n) + " pi/2");
    }
    // The double nearest to a multiple of pi/2 of all.
    add_neighbours(std::ldexp(6381956970095103.0, 797), "6381956970095103*2^797");
    // Powers of two and the largest significands over every exponent move the
    // reduction across the words of 2/pi.
    for (int e = -1074; e <= 1023; ++e) {
        v.push_back({std::ldexp(1.0, e), "2^" + std::to_string(e)});
        if (e <= 971) v.push_back({std::ldexp(9007199254740991.0, e), "(2^53-1)*2^" + std::to_string(e)});
    }
    v.push_back({DBL_MAX, "DBL_MAX"});
    v.push_back({-DBL_MAX, "-DBL_MAX"});
    v.push_back({DBL_TRUE_MIN, "smallest subnormal"});
    v.push_back({-DBL_TRUE_MIN, "-smallest subnormal"});
    v.push_back({DBL_MIN, "DBL_MIN"});
    v.push_back({std::ldexp(1.0, -32), "cos rounds to 1 below"});
    v.push_back({std::nextafter(std::ldexp(1.0, -32), 1.0), "cos just below 1"});
    compare(v);
}

// Each width of the attempts on its own, since the narrowest almost always
// decides: one word cannot hold 64 bits and must never answer, every wider
// one must answer and be right.
TEST(ExactSine, EveryWidth) {
    std::vector<double> v;
    for (int k = k_first; k <= k_last; k += 37) v.push_back(angle(k));
    for (int j = 0; j <= j_max; ++j) v.push_back(wave(j, 100 - 7 * j));
    for (int e = -1074; e <= 971; e += 3) v.push_back(std::ldexp(6381956970095103.0 - e, e));
    v.push_back(std::ldexp(6381956970095103.0, 797));
    v.push_back(DBL_TRUE_MIN);
    for (const double d : {1.5707963267948966, 3.1415926535897931, 4.7123889803846897, 7.8539816339744828})
        v.push_back(d);
    struct WidthCase {
        int words;
        bool decides;
    } const widths[] = {{1, false}, {2, true}, {3, true}, {6, true}, {12, true}};
    for (const WidthCase& s : widths)
        for (const double x : v)
            for (const bool cosine : {false, true}) {
                const auto h = exact_sine_attempt(x, cosine, s.words);
                ASSERT_EQ(h.has_value(), s.decides) << s.words << " words, x=" << std::hexfloat << x;
                if (h) {
                    ASSERT_EQ(*h, correct(x, cosine))
                        << s.words << " words, x=" << std::hexfloat << x << " " << text(*h);
                }
            }
}

// Random doubles of several sizes; ORVENIT_SINE_RANDOM_COUNT sets how many of
// each kind (slow builds take fewer).
TEST(ExactSine, RandomDoublesOfEveryKind) {
    const char* count_setting = std::getenv("ORVENIT_SINE_RANDOM_COUNT");
    const int count = count_setting ? std::atoi(count_setting) : 200000;
    std::mt19937_64 g(20240611);
    auto significand = [&g](int bit_count) {
        return double(std::int64_t(g() >> (64 - bit_count)) - (std::int64_t(1) << (bit_count - 1)));
    };
    auto from_bits = [&g](std::uint64_t exponent_mask, std::uint64_t max_exponent) {
        for (;;) {
            const std::uint64_t b = g();
            if (((b >> 52) & exponent_mask) > max_exponent) continue;
            const std::uint64_t c = (b & ~(std::uint64_t(0x7FF) << 52)) | (((b >> 52) & exponent_mask) << 52);
            double x;
            std::memcpy(&x, &c, sizeof x);
            return x;
        }
    };
    struct Kind {
        const char* name;
        std::function<double()> number;
    } const kinds[] = {
        {"|x| < 2", [&] { return std::ldexp(significand(54), -52); }},
        {"|x| < 2^10", [&] { return std::ldexp(significand(54), -43); }},
        {"|x| < 2^30", [&] { return std::ldexp(significand(54), -23); }},
        {"any finite", [&] { return from_bits(0x7FF, 0x7FE); }},
        {"|x| < 2^-20", [&] { return from_bits(0x3FF, 0x3FF - 21); }},
        {"subnormal", [&] { return from_bits(0, 0); }},
    };
    for (const Kind& kind : kinds) {
        std::vector<Argument> v;
        for (int i = 0; i < count; ++i) v.push_back({kind.number(), kind.name});
        std::printf("%s: ", kind.name);
        compare(v);
    }
}

#if defined(__x86_64__) && LDBL_MANT_DIG == 64 && defined(__GLIBC__)
long double to_long_double(const Ext80& h) {
    const std::uint16_t sign_exponent = std::uint16_t((h.negative ? 0x8000 : 0) | h.exponent);
    long double v = 0;
    std::memcpy(&v, &h.mantissa, 8);
    std::memcpy(reinterpret_cast<char*>(&v) + 8, &sign_exponent, 2);
    return v;
}

// The first lines of the list of glibc's differences, as the test records it.
constexpr const char* glibc_list_header =
    "# Where glibc's x87 sinl and cosl differ from our correctly rounded sine and cosine\n"
    "# on the arguments the picture takes. Checked by ExactSine.GlibcComparison in\n"
    "# tests/picture/test_sines.cpp, which records it again with ORVENIT_RECORD_GLIBC_DIFFERENCES=FILE.\n"
    "#   sin k=K        sin(K * stupen), every degree angle of the sliders\n"
    "#   sin j=J D=D    sin(cos(J) * (D * stupen)), the wave-stem arguments\n"
    "#   cos j=J        cos(J)\n"
    "# The last column is +1 where glibc's result is the next extended number above\n"
    "# ours, -1 where it is the one below. The list holds for the glibc named here.\n";

// glibc's sinl and cosl on every argument the picture takes, as
// "sin k=77400 -1" lines; fails where they are further than one unit in the
// last place from ours.
std::vector<std::string> glibc_differences(int& argument_count) {
    std::vector<std::string> lines;
    auto compare_with_glibc = [&](const std::string& caption, long double glibc, const Ext80& ours) {
        ++argument_count;
        const long double correct = to_long_double(ours);
        if (glibc == correct && std::signbit(glibc) == std::signbit(correct)) return;
        const char* direction = glibc == nextafterl(correct, HUGE_VALL)    ? "+1"
                                : glibc == nextafterl(correct, -HUGE_VALL) ? "-1"
                                                                           : nullptr;
        if (direction == nullptr) {
            ADD_FAILURE() << caption << ": glibc " << std::hexfloat << glibc
                          << " is more than one unit in the last place from " << correct;
            return;
        }
        lines.push_back(caption + " " + direction);
    };
    for (int k = k_first; k <= k_last; ++k) {
        const double x = angle(k);
        compare_with_glibc("sin k=" + std::to_string(k), sinl(x), exact_sin(x));
    }
    for (int j = 0; j <= j_max; ++j)
        for (int D = D_min; D <= D_max; ++D) {
            const double x = wave(j, D);
            compare_with_glibc("sin j=" + std::to_string(j) + " D=" + std::to_string(D), sinl(x), exact_sin(x));
        }
    for (int j = 0; j <= j_max; ++j) compare_with_glibc("cos j=" + std::to_string(j), cosl(j), exact_cos(j));
    return lines;
}

struct GlibcList {
    std::string version;
    std::vector<std::string> lines;
};

// The checked-in list: comments, "glibc VERSION", then one difference a line.
GlibcList read_glibc_list(const std::string& path) {
    std::ifstream in(path);
    EXPECT_TRUE(in) << "cannot read " << path;
    GlibcList list;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        if (list.version.empty() && line.rfind("glibc ", 0) == 0) list.version = line.substr(6);
        else list.lines.push_back(line);
    }
    EXPECT_FALSE(list.version.empty()) << path << " names no glibc version";
    return list;
}

// The lines of a that b lacks, the first few of them.
std::string missing_from(std::vector<std::string> a, std::vector<std::string> b) {
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    std::vector<std::string> only_a;
    std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(only_a));
    std::string text;
    for (std::size_t i = 0; i < only_a.size() && i < 10; ++i) text += "\n  " + only_a[i];
    if (only_a.size() > 10) text += "\n  ... " + std::to_string(only_a.size() - 10) + " more";
    return text;
}

// glibc's x87 sinl and cosl are not always correctly rounded; where and by
// how much is a fact about the platform we keep checked, because it is why
// the picture has sines of its own.
TEST(ExactSine, GlibcComparison) {
    int argument_count = 0;
    const std::vector<std::string> observed = glibc_differences(argument_count);
    const std::string glibc = gnu_get_libc_version();
    std::printf("glibc %s differs on %zu of %d arguments\n", glibc.c_str(), observed.size(), argument_count);

    if (const char* record = std::getenv("ORVENIT_RECORD_GLIBC_DIFFERENCES")) {
        std::ofstream out(record);
        out << glibc_list_header << "glibc " << glibc << "\n";
        for (const std::string& line : observed) out << line << "\n";
        out.close();
        ASSERT_TRUE(out) << "cannot write " << record;
    }

    const GlibcList list = read_glibc_list(ORVENIT_GLIBC_DIFFERENCES);
    if (list.version != glibc) {
        std::printf("the list of differences is glibc %s's; this glibc is held to one unit only\n",
                    list.version.c_str());
        return;
    }
    EXPECT_TRUE(observed == list.lines) << "glibc differs where the list does not say:"
                                        << missing_from(observed, list.lines)
                                        << "\nthe list names differences glibc does not have:"
                                        << missing_from(list.lines, observed);
}
#endif

}  // namespace
