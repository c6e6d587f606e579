// sin_presny and cos_presny against MPFR's sine and cosine rounded once to 64
// bits, on every argument the picture takes and on many others.
#include <gmp.h>
#include <mpfr.h>

#include <cfloat>
#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "sinus_presny.h"

namespace {

// Lists of doubles go to porovnaj, which runs both functions on each one and compares sign,
// exponent and mantissa with the value spravne gets from MPFR. The arguments of the picture come
// from uhol and vlna, which repeat x87 rounding step by step in 64-bit MPFR, and ArgumentyAkoX87
// ties them to real x87 arithmetic. Zeros, infinities and NaN are checked against a fixed table
// instead, and KazdaSirka calls sinus_presny_pokus directly to test one working width at a time.
constexpr float stupen = 0.01745329238474369049072265625f;
constexpr int k_od = -3920, k_po = 78400;
constexpr int j_po = 28, D_od = -50, D_po = 100;
// The positive quiet NaN of the 80-bit format: exponent all ones, the top two mantissa bits set.
// It is expected for infinities and for a NaN of either sign, so the sign of the argument must not
// leak through.
const Ext80 nan_vzor{false, 0x7FFF, 0xC000000000000000};

struct Mpfr {
    mpfr_t v;
    explicit Mpfr(mpfr_prec_t presnost = 64) { mpfr_init2(v, presnost); }
    ~Mpfr() { mpfr_clear(v); }
    Mpfr(const Mpfr&) = delete;
    Mpfr& operator=(const Mpfr&) = delete;
};

// A 64-bit MPFR number's exact bits.
Ext80 na_ext80(const mpfr_t v) {
    // Zero has no leading bit to place, so it leaves before the 64-bit check below, keeping only
    // its sign.
    if (mpfr_zero_p(v)) return Ext80{mpfr_signbit(v) != 0, 0, 0};
    mpz_t z;
    mpz_init(z);
    // Gives v = z * 2^e with z as wide as the precision of v, so v must have exactly 64 bits to
    // fit the single word exported below.
    const mpfr_exp_t e = mpfr_get_z_2exp(z, v);
    const bool zaporne = mpz_sgn(z) < 0;
    mpz_abs(z, z);
    EXPECT_EQ(mpz_sizeinbase(z, 2), 64u);
    std::uint64_t mantisa = 0;
    mpz_export(&mantisa, nullptr, -1, sizeof mantisa, 0, 0, z);
    mpz_clear(z);
    // The leading bit of z stands at position 63, so the binary exponent is e + 63, stored with
    // the bias 16383. For 1.0, z is 2^63 and e is -63, which gives exponent 16383 and mantissa
    // 0x8000000000000000.
    return Ext80{zaporne, std::uint16_t(e + 63 + 16383), mantisa};
}

Ext80 spravne(double x, bool kosinus) {
    Mpfr a, v;
    // A double has 53 significant bits and a.v has 64, so this copy is exact and the sine or
    // cosine below is the only rounding.
    mpfr_set_d(a.v, x, MPFR_RNDN);
    if (kosinus)
        mpfr_cos(v.v, a.v, MPFR_RNDN);
    else
        mpfr_sin(v.v, a.v, MPFR_RNDN);
    return na_ext80(v.v);
}

std::string text(const Ext80& h) {
    char s[64];
    std::snprintf(s, sizeof s, "%c exp %04X man %016" PRIX64, h.zaporne ? '-' : '+', unsigned(h.exponent), h.mantisa);
    return s;
}

// k * stupen rounded to 64 bits, then to double.
double uhol(int k) {
    Mpfr v;
    mpfr_set_si(v.v, k, MPFR_RNDN);
    // In the range k_od to k_po, k needs at most 17 bits and stupen has 24, so the product fits in
    // 41 bits and neither rounding changes it.
    mpfr_mul_d(v.v, v.v, double(stupen), MPFR_RNDN);
    return mpfr_get_d(v.v, MPFR_RNDN);
}

// cos(j) rounded to 64 bits.
void cos_celeho(mpfr_t c, int j) {
    Mpfr a;
    mpfr_set_si(a.v, j, MPFR_RNDN);
    mpfr_cos(c, a.v, MPFR_RNDN);
}

// cos(j) * (D * stupen), every step rounded to 64 bits, then to double.
double vlna(int j, int D) {
    Mpfr c, t;
    cos_celeho(c.v, j);
    mpfr_set_si(t.v, D, MPFR_RNDN);
    // D * stupen comes first and is exact for the D used here; only the product with the cosine
    // rounds. Multiplying the cosine by D first would add a rounding and could end in another
    // double.
    mpfr_mul_d(t.v, t.v, double(stupen), MPFR_RNDN);
    mpfr_mul(t.v, c.v, t.v, MPFR_RNDN);
    return mpfr_get_d(t.v, MPFR_RNDN);
}

struct Argument {
    double x;
    std::string popis;
};

// Both functions on every argument; names the first few that differ.
void porovnaj(const std::vector<Argument>& argumenty) {
    int rozdielov = 0;
    for (const Argument& a : argumenty) {
        for (const bool kosinus : {false, true}) {
            const Ext80 nase = kosinus ? cos_presny(a.x) : sin_presny(a.x);
            const Ext80 mpfr = spravne(a.x, kosinus);
            if (nase == mpfr) continue;
            // Differences past the tenth are still counted but not described, so 25 of them give
            // ten messages and a final failure showing 25.
            if (++rozdielov <= 10)
                ADD_FAILURE() << (kosinus ? "cos" : "sin") << "(" << a.popis << ") x=" << std::hexfloat << a.x
                              << ": " << text(nase) << ", MPFR " << text(mpfr);
        }
    }
    EXPECT_EQ(rozdielov, 0);
    std::printf("%zu arguments, sin and cos each, %d differences\n", argumenty.size(), rozdielov);
}

std::vector<Argument> uhly_stupnov() {
    std::vector<Argument> v;
    // Both ends are included: 78400 + 3920 + 1 = 82321 angles.
    for (int k = k_od; k <= k_po; ++k) v.push_back({uhol(k), "k=" + std::to_string(k)});
    return v;
}

std::vector<Argument> vlny() {
    std::vector<Argument> v;
    // 29 values of j with 151 values of D each, 4379 arguments in all.
    for (int j = 0; j <= j_po; ++j)
        for (int D = D_od; D <= D_po; ++D)
            v.push_back({vlna(j, D), "j=" + std::to_string(j) + " D=" + std::to_string(D)});
    return v;
}

TEST(SinusPresny, PresneHodnoty) {
    const double inf = HUGE_VAL;
    struct Pripad {
        double x;
        bool kosinus;
        // Compared bit for bit, so sin(-0.0) has to keep its minus sign while the cosine of either
        // zero is exactly +1.
        Ext80 ocakavane;
    } const pripady[] = {
        {0.0, false, {false, 0, 0}},
        {-0.0, false, {true, 0, 0}},
        {0.0, true, {false, 16383, 0x8000000000000000}},
        {-0.0, true, {false, 16383, 0x8000000000000000}},
        {inf, false, nan_vzor},
        {-inf, false, nan_vzor},
        {inf, true, nan_vzor},
        {-inf, true, nan_vzor},
        {std::nan(""), false, nan_vzor},
        {-std::nan(""), true, nan_vzor},
    };
    for (const Pripad& p : pripady) {
        const Ext80 h = p.kosinus ? cos_presny(p.x) : sin_presny(p.x);
        EXPECT_EQ(h, p.ocakavane) << (p.kosinus ? "cos " : "sin ") << p.x << ": " << text(h);
    }
}

TEST(SinusPresny, UhlyStupnov) { porovnaj(uhly_stupnov()); }

TEST(SinusPresny, VlnaStonky) { porovnaj(vlny()); }

TEST(SinusPresny, CeleCisla) {
    std::vector<Argument> v;
    for (int j = -j_po; j <= j_po; ++j) v.push_back({double(j), "j=" + std::to_string(j)});
    porovnaj(v);
}

#if defined(__x86_64__) && LDBL_MANT_DIG == 64
// The arguments formed in x87 arithmetic, as the picture forms them, are
// the ones formed with MPFR above.
TEST(SinusPresny, ArgumentyAkoX87) {
    // The casts make the product a long double one before it is narrowed. Without them it would be
    // computed in float and would no longer stand for the picture's arithmetic.
    for (int k = k_od; k <= k_po; ++k) ASSERT_EQ(double((long double)k * (long double)stupen), uhol(k)) << k;
    for (int j = 0; j <= j_po; ++j) {
        Mpfr c;
        cos_celeho(c.v, j);
        // Exact, because long double has the same 64-bit significand as c.v under the condition of
        // the #if.
        const long double cos_j = mpfr_get_ld(c.v, MPFR_RNDN);
        for (int D = D_od; D <= D_po; ++D)
            ASSERT_EQ(double(cos_j * ((long double)D * (long double)stupen)), vlna(j, D)) << j << " " << D;
    }
}
#endif

// Doubles next to multiples of pi/2, where the reduction cancels most.
TEST(SinusPresny, BlizkoNasobkovPiPol) {
    std::vector<Argument> v;
    // 400 bits keep n * pi / 2 accurate far beyond a double, so the conversion below finds the
    // double really closest to the multiple.
    Mpfr pi(400), t(400);
    mpfr_const_pi(pi.v, MPFR_RNDN);
    auto pridaj_okolie = [&v](double x, const std::string& popis) {
        double d = x;
        // Two steps towards zero, then five upward, cover the double itself and two neighbours on
        // each side. With the negatives that is ten arguments per call. It relies on x being
        // positive, since for a negative x both directions would lead upward.
        for (int i = 0; i < 2; ++i) d = std::nextafter(d, 0.0);
        for (int i = 0; i < 5; ++i, d = std::nextafter(d, HUGE_VAL)) {
            v.push_back({d, popis});
            v.push_back({-d, popis});
        }
    };
    for (int n = 1; n <= 20000; ++n) {
        mpfr_mul_si(t.v, pi.v, n, MPFR_RNDN);
        mpfr_div_2ui(t.v, t.v, 1, MPFR_RNDN);
        pridaj_okolie(mpfr_get_d(t.v, MPFR_RNDN), "n=" + std::to_string(n) + " pi/2");
    }
    // The double nearest to a multiple of pi/2 of all.
    pridaj_okolie(std::ldexp(6381956970095103.0, 797), "6381956970095103*2^797");
    // Powers of two and the largest significands over every exponent move the
    // reduction across the words of 2/pi.
    for (int e = -1074; e <= 1023; ++e) {
        v.push_back({std::ldexp(1.0, e), "2^" + std::to_string(e)});
        // (2^53-1)*2^971 is DBL_MAX; one exponent more would overflow to infinity, where the MPFR
        // reference has no bits to give.
        if (e <= 971) v.push_back({std::ldexp(9007199254740991.0, e), "(2^53-1)*2^" + std::to_string(e)});
    }
    v.push_back({DBL_MAX, "DBL_MAX"});
    v.push_back({-DBL_MAX, "-DBL_MAX"});
    v.push_back({DBL_TRUE_MIN, "smallest subnormal"});
    v.push_back({-DBL_TRUE_MIN, "-smallest subnormal"});
    v.push_back({DBL_MIN, "DBL_MIN"});
    // cos x is about 1 - x^2/2, here 1 - 2^-65, halfway between 1 and the next 64-bit number
    // below, 1 - 2^-64. The following term, x^4/24, lifts it just above the middle, so it rounds
    // to 1. One double further the square grows by more than that term, and the result falls to 1
    // - 2^-64.
    v.push_back({std::ldexp(1.0, -32), "cos rounds to 1 below"});
    v.push_back({std::nextafter(std::ldexp(1.0, -32), 1.0), "cos just below 1"});
    porovnaj(v);
}

// Each width of the attempts on its own, since the narrowest almost always
// decides: one word cannot hold 64 bits and must never answer, every wider
// one must answer and be right.
TEST(SinusPresny, KazdaSirka) {
    std::vector<double> v;
    // The step of 37 thins the angles and never lands on k = 0, as 3920 is not a multiple of 37.
    // The waves below miss zero too, since 100 - 7 * j is never 0.
    for (int k = k_od; k <= k_po; k += 37) v.push_back(uhol(k));
    for (int j = 0; j <= j_po; ++j) v.push_back(vlna(j, 100 - 7 * j));
    // Taking e away changes the low bits of the significand from one exponent to the next; the
    // difference stays below 2^53, so it is exact.
    for (int e = -1074; e <= 971; e += 3) v.push_back(std::ldexp(6381956970095103.0 - e, e));
    v.push_back(std::ldexp(6381956970095103.0, 797));
    v.push_back(DBL_TRUE_MIN);
    for (const double d : {1.5707963267948966, 3.1415926535897931, 4.7123889803846897, 7.8539816339744828})
        v.push_back(d);
    struct Sirka {
        int slov;
        bool rozhoduje;
    } const sirky[] = {{1, false}, {2, true}, {3, true}, {6, true}, {12, true}};
    for (const Sirka& s : sirky)
        for (const double x : v)
            for (const bool kosinus : {false, true}) {
                const auto h = sinus_presny_pokus(x, kosinus, s.slov);
                // Checked in both directions: an answer from one word fails just as a missing
                // answer from a wider attempt does.
                ASSERT_EQ(h.has_value(), s.rozhoduje) << s.slov << " words, x=" << std::hexfloat << x;
                if (h) {
                    ASSERT_EQ(*h, spravne(x, kosinus)) << s.slov << " words, x=" << std::hexfloat << x << " " << text(*h);
                }
            }
}

// Random doubles of several sizes; ORVENIT_SINUS_NAHODNYCH sets how many of
// each kind (slow builds take fewer).
TEST(SinusPresny, Nahodne) {
    const char* pocet_env = std::getenv("ORVENIT_SINUS_NAHODNYCH");
    const int pocet = pocet_env ? std::atoi(pocet_env) : 200000;
    // The fixed seed repeats the same numbers on each run with the same count. The kinds share one
    // generator, so another count also changes the numbers of the later kinds.
    std::mt19937_64 g(20240611);
    // The top bitov bits, shifted to be centred on zero. For 54 bits the range is -2^53 to 2^53 -
    // 1, which a double holds exactly, and scaling by 2^-52 gives -2 up to just below 2.
    auto vyznam = [&g](int bitov) { return double(std::int64_t(g() >> (64 - bitov)) - (std::int64_t(1) << (bitov - 1))); };
    auto z_bitov = [&g](std::uint64_t maska_exponentu, std::uint64_t max_exponent) {
        for (;;) {
            const std::uint64_t b = g();
            // Draws again instead of clamping, so the exponents allowed stay equally likely. With
            // mask 0x3FF and limit 1002 the largest exponent is 1002 - 1023 = -21, which keeps |x|
            // under 2^-20; with limit 0x7FE infinities and NaN are left out.
            if (((b >> 52) & maska_exponentu) > max_exponent) continue;
            // Puts the masked exponent back between the untouched sign and fraction. A mask of 0
            // leaves a zero exponent field, hence a subnormal or, very rarely, zero.
            const std::uint64_t c = (b & ~(std::uint64_t(0x7FF) << 52)) | (((b >> 52) & maska_exponentu) << 52);
            double x;
            std::memcpy(&x, &c, sizeof x);
            return x;
        }
    };
    struct Druh {
        const char* nazov;
        std::function<double()> cislo;
    } const druhy[] = {
        {"|x| < 2", [&] { return std::ldexp(vyznam(54), -52); }},
        {"|x| < 2^10", [&] { return std::ldexp(vyznam(54), -43); }},
        {"|x| < 2^30", [&] { return std::ldexp(vyznam(54), -23); }},
        {"any finite", [&] { return z_bitov(0x7FF, 0x7FE); }},
        {"|x| < 2^-20", [&] { return z_bitov(0x3FF, 0x3FF - 21); }},
        {"subnormal", [&] { return z_bitov(0, 0); }},
    };
    for (const Druh& d : druhy) {
        std::vector<Argument> v;
        for (int i = 0; i < pocet; ++i) v.push_back({d.cislo(), d.nazov});
        std::printf("%s: ", d.nazov);
        porovnaj(v);
    }
}

#if defined(__x86_64__) && LDBL_MANT_DIG == 64
// Not a check: lists the picture's arguments where glibc's x87 sinl and cosl
// are not correctly rounded.
TEST(SinusPresny, GlibcInformativne) {
    // An x87 long double keeps its mantissa in the first 8 bytes and sign with exponent in the
    // next 2. The padding after them has no defined value and is not read.
    auto bity = [](long double h) {
        std::uint64_t mantisa;
        std::uint16_t znamienko_exponent;
        std::memcpy(&mantisa, &h, 8);
        std::memcpy(&znamienko_exponent, reinterpret_cast<const char*>(&h) + 8, 2);
        return Ext80{(znamienko_exponent >> 15) != 0, std::uint16_t(znamienko_exponent & 0x7FFF), mantisa};
    };
    int rozdielov = 0, argumentov = 0;
    auto porovnaj_glibc = [&](const std::string& popis, long double glibc, const Ext80& nase) {
        ++argumentov;
        const Ext80 g = bity(glibc);
        if (g == nase) return;
        ++rozdielov;
        std::printf("%s glibc %s correct %s\n", popis.c_str(), text(g).c_str(), text(nase).c_str());
    };
    for (int k = k_od; k <= k_po; ++k) {
        const double x = uhol(k);
        porovnaj_glibc("sin(k*s) k=" + std::to_string(k), sinl(x), sin_presny(x));
    }
    for (int j = 0; j <= j_po; ++j)
        for (int D = D_od; D <= D_po; ++D) {
            const double x = vlna(j, D);
            porovnaj_glibc("sin(wave j=" + std::to_string(j) + " D=" + std::to_string(D) + ")", sinl(x), sin_presny(x));
        }
    for (int j = 0; j <= j_po; ++j) porovnaj_glibc("cos(" + std::to_string(j) + ")", cosl(j), cos_presny(j));
    std::printf("glibc differs on %d of %d arguments\n", rozdielov, argumentov);
}
#endif

}  // namespace
