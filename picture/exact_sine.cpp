#include "picture/exact_sine.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>

namespace orvenit {

#if !defined(__SIZEOF_INT128__)
#error "exact_sine.cpp needs unsigned __int128"
#endif

// x = m * 2^e is reduced to r = x - N*pi/2 with |r| <= pi/4, and sin r or
// cos r is summed from its Taylor series in fixed point. Every step truncates
// and adds a known bound to the error; the answer is given only when the
// value less and plus that bound rounds to the same 64 bits, otherwise it is
// computed again with more words. sin x is transcendental for x != 0, so a
// wide enough attempt always decides.

namespace {

using u64 = std::uint64_t;
using u128 = unsigned __int128;

// 2/pi after the binary point, 64 bits a word, the most significant first:
// enough for the largest exponent of a double plus the widest attempt.
constexpr u64 two_over_pi[] = {
    0xA2F9836E4E441529, 0xFC2757D1F534DDC0, 0xDB6295993C439041, 0xFE5163ABDEBBC561, 0xB7246E3A424DD2E0,
    0x06492EEA09D1921C, 0xFE1DEB1CB129A73E, 0xE88235F52EBB4484, 0xE99C7026B45F7E41, 0x3991D639835339F4,
    0x9C845F8BBDF9283B, 0x1FF897FFDE05980F, 0xEF2F118B5A0A6D1F, 0x6D367ECF27CB09B7, 0x4F463F669E5FEA2D,
    0x7527BAC7EBE5F17B, 0x3D0739F78A5292EA, 0x6BFB5FB11F8D5D08, 0x56033046FC7B6BAB, 0xF0CFBC209AF4361D,
    0xA9E391615EE61B08, 0x6599855F14A06840, 0x8DFFD8804D732731, 0x06061556CA73A8C9, 0x60E27BC08C6B47C4,
    0x19C367CDDCE8092A, 0x8359C4768B961CA6, 0xDDAF44D15719053E, 0xA5FF07053F7E33E8, 0x32C2DE4F98327DBB,
};
// pi/4 likewise.
constexpr u64 quarter_pi[] = {
    0xC90FDAA22168C234, 0xC4C6628B80DC1CD1, 0x29024E088A67CC74, 0x020BBEA63B139B22,
    0x514A08798E3404DD, 0xEF9519B3CD3A431B, 0x302B0A6DF25F1437, 0x4FE1356D6D51C245,
    0xE485B576625E7EC6, 0xF44C42E9A637ED6B, 0x0BFF5CB6F406B7ED, 0xEE386BFB5A899FA5,
};

// Widths of the attempts in words. The first almost always decides; 12 words
// are far beyond any double (the nearest a double comes to a multiple of pi/2
// is about 2^-62, and a 64-bit rounding is not expected to need 200 bits).
constexpr int attempts[] = {3, 6, 12};
constexpr int max_words = 12;
// The reduction takes two words of 2/pi more than the attempt's width.
static_assert((971 - 2) / 64 + max_words + 2 <= int(std::size(two_over_pi)));
static_assert(max_words <= int(std::size(quarter_pi)));

// Whole numbers, least significant word first. A fixed-point number of an
// attempt of n words has F = 64n - 4 bits after the binary point.
using Words = std::array<u64, 2 * max_words>;

// Bits p .. p+63 of a (length_a words), zeros beyond its ends.
u64 bits(const Words& a, int length_a, int p) {
    if (p <= -64 || p >= 64 * length_a) return 0;
    if (p < 0) return a[0] << -p;
    const int w = p / 64, b = p % 64;
    u64 v = a[std::size_t(w)] >> b;
    if (b != 0 && w + 1 < length_a) v |= a[std::size_t(w + 1)] << (64 - b);
    return v;
}

// floor(a * 2^o) in n words.
Words shift(const Words& a, int length_a, int o, int n) {
    Words v{};
    for (int i = 0; i < n; ++i) v[std::size_t(i)] = bits(a, length_a, 64 * i - o);
    return v;
}

int bit_length(const Words& a, int n) {
    for (int i = n - 1; i >= 0; --i)
        if (a[std::size_t(i)] != 0) return 64 * i + std::bit_width(a[std::size_t(i)]);
    return 0;
}

// a mod 2^p.
Words low_bits(const Words& a, int n, int p) {
    Words v{};
    for (int i = 0; i < n && 64 * i < p; ++i)
        v[std::size_t(i)] = p - 64 * i >= 64 ? a[std::size_t(i)] : a[std::size_t(i)] & ((u64(1) << (p - 64 * i)) - 1);
    return v;
}

bool nonzero_below(const Words& a, int p) {
    for (int i = 0; i < p / 64; ++i)
        if (a[std::size_t(i)] != 0) return true;
    return p % 64 != 0 && (a[std::size_t(p / 64)] & ((u64(1) << (p % 64)) - 1)) != 0;
}

Words difference(const Words& a, const Words& b, int n) {
    Words r{};
    u64 borrow = 0;
    for (std::size_t i = 0; i < std::size_t(n); ++i) {
        const u64 d = a[i] - b[i];
        r[i] = d - borrow;
        borrow = u64(a[i] < b[i]) | u64(d < borrow);
    }
    return r;
}

Words sum(const Words& a, const Words& b, int n) {
    Words r{};
    u64 carry = 0;
    for (std::size_t i = 0; i < std::size_t(n); ++i) {
        const u128 t = u128(a[i]) + b[i] + carry;
        r[i] = u64(t);
        carry = u64(t >> 64);
    }
    return r;
}

Words words(u128 v) {
    Words r{};
    r[0] = u64(v);
    r[1] = u64(v >> 64);
    return r;
}

// a * b in fixed point, truncated: at most one unit low.
Words product(const Words& a, const Words& b, int n) {
    Words p{};
    for (std::size_t i = 0; i < std::size_t(n); ++i) {
        u64 carry = 0;
        for (std::size_t j = 0; j < std::size_t(n); ++j) {
            const u128 t = u128(a[i]) * b[j] + p[i + j] + carry;
            p[i + j] = u64(t);
            carry = u64(t >> 64);
        }
        p[i + std::size_t(n)] = carry;
    }
    return shift(p, 2 * n, -(64 * n - 4), n);
}

// a / d truncated, d < 2^32: at most one unit low. Half words keep each
// division within 64 bits, which every platform does without a library call.
void divide(Words& a, int n, u64 d) {
    u64 remainder = 0;
    for (int i = n - 1; i >= 0; --i) {
        const u64 up = (remainder << 32) | (a[std::size_t(i)] >> 32);
        remainder = up % d;
        const u64 down = (remainder << 32) | (a[std::size_t(i)] & 0xFFFFFFFF);
        remainder = down % d;
        a[std::size_t(i)] = ((up / d) << 32) | (down / d);
    }
}

// How many terms of the series leave out less than 2^-(F+2) when z < 2^-lz:
// the first term left out, z^(N+1)/(2N+2)!, bounds the rest of either series.
int term_count(int F, int lz) {
    int N = 0;
    int bit_count = lz + 1;  // -log2 of z/2!, rounded down
    while (bit_count < F + 2) {
        ++N;
        bit_count += lz + std::bit_width(unsigned(2 * N + 1)) - 1 + std::bit_width(unsigned(2 * N + 2)) - 1;
    }
    return N;
}

// sin(r)/r or cos(r) from z = r^2 by Horner's rule, t = 1 - z t / d from the
// innermost term out. Each step multiplies the error so far by z/d < 1/2 and
// adds at most two units, so the sum is within dz + 4 units of the series
// (dz being the error of z) once the terms left out are counted.
Words series(const Words& z, int n, int terms, bool cosine) {
    Words one_value{};
    one_value[std::size_t(n - 1)] = u64(1) << 60;
    Words t = one_value;
    for (int i = terms; i >= 1; --i) {
        Words u = product(z, t, n);
        divide(u, n, cosine ? u64(2 * i - 1) * u64(2 * i) : u64(2 * i) * u64(2 * i + 1));
        t = difference(one_value, u, n);
    }
    return t;
}

// v * 2^-(F + scale) rounded to 64 bits, to nearest with ties to even.
Ext80 round(const Words& v, int n, int F, int scale, bool negative) {
    const int b = bit_length(v, n);
    u64 mantissa = bits(v, n, b - 64);
    int exponent = b - 1 - F - scale;
    const bool half = (bits(v, n, b - 65) & 1) != 0;
    if (half && ((mantissa & 1) != 0 || nonzero_below(v, b - 65))) {
        if (++mantissa == 0) {
            mantissa = u64(1) << 63;
            ++exponent;
        }
    }
    return Ext80{negative, std::uint16_t(exponent + 16383), mantissa};
}

// sin or cos of (-1)^negative_x * m * 2^e with n words, or nothing if that
// width cannot tell the rounding.
std::optional<Ext80> attempt(u64 m, int e, bool cosine, bool negative_x, int n) {
    const int F = 64 * n - 4;
    const int nw = n + 2;
    // Bits 2^-i of 2/pi with i <= e - 2 add multiples of 4 to x * 2/pi and
    // cannot change the quadrant: start at the word holding bit e - 1.
    const int w0 = e > 2 ? (e - 2) / 64 : 0;
    const int nq = nw + 1;
    Words q{};
    u64 carry = 0;
    for (int i = 0; i < nw; ++i) {
        const u128 t = u128(m) * two_over_pi[std::size_t(w0 + nw - 1 - i)] + carry;
        q[std::size_t(i)] = u64(t);
        carry = u64(t >> 64);
    }
    q[std::size_t(nw)] = carry;
    // x * 2/pi = q * 2^-s (mod 4) plus the words left out, less than m * 2^-s.
    const int s = 64 * (w0 + nw) - e;

    // f = x * 2/pi - N in [-1/2, 1/2] for the nearest whole N; N mod 4 is the quadrant.
    int quadrant = int(bits(q, nq, s) & 3);
    Words f = low_bits(q, nq, s);
    const bool f_negative = (bits(q, nq, s - 1) & 1) != 0;
    if (f_negative) {
        // |f| = 2^s - f; s <= 64 nq here, so it is the negation cut to s bits.
        f = low_bits(difference(Words{}, f, nq), nq, s);
        quadrant = (quadrant + 1) & 3;
    }

    // phi = |f| * 2^o in [1/2, 1) with its error in units of 2^-F: the m units
    // of f scaled, plus one each for truncating and for rounding the bound up.
    // The bound on phi's error is kept below 2^((F-8)/2), so that the square
    // of rho's error stays below a unit and the bounds below hold, and below
    // 2^100 to fit its type. Doubles never come near (f >= 2^-62 gives o < 0).
    const int lf = bit_length(f, nq);
    const int o = F - lf;
    if (lf == 0 || o + 53 > std::min((F - 8) / 2, 100)) return std::nullopt;  // x too near a multiple of pi/2
    const u128 error_phi = o >= 0 ? u128(m) << o : u128(o > -64 ? m >> -o : 0) + 2;
    const Words phi = shift(f, nq, o, n);

    // |r| = rho * 2^-k with rho in [1/2, 1): phi times pi/2 (itself within a
    // unit), within 2 phi_error + 2 units, and halved if need be.
    Words half_pi{};
    for (int i = 0; i < n; ++i) half_pi[std::size_t(i)] = quarter_pi[std::size_t(n - 1 - i)];
    half_pi = shift(half_pi, n, -3, n);
    Words rho = product(phi, half_pi, n);
    int k = s - lf;
    if ((bits(rho, n, F) & 1) != 0) {
        rho = shift(rho, n, -1, n);
        --k;
    }
    const u128 error_rho = 2 * error_phi + 2;
    if (k < 0) return std::nullopt;  // |r| <= pi/4 < 1

    // x = N pi/2 + r: sin x is sin r, cos r, -sin r, -cos r by N mod 4, and
    // cos x = sin(x + pi/2).
    const int j = (quadrant + (cosine ? 1 : 0)) & 3;
    const bool sine_r = (j & 1) == 0;
    bool negative = j >= 2;
    if (sine_r && f_negative) negative = !negative;
    if (!cosine && negative_x) negative = !negative;

    // z = r^2 within 2 rho_error + 3 units.
    const Words z = shift(product(rho, rho, n), n, -2 * k, n);
    const int terms = term_count(F, std::max(0, 2 * k - 1));
    Words v = series(z, n, terms, !sine_r);
    u128 error;
    int scale = 0;
    if (sine_r) {
        // sin r = rho * (sin(r)/r) * 2^-k: both factors at most 1, so the errors add.
        v = product(rho, v, n);
        error = 3 * error_rho + 9;
        scale = k;
    } else {
        error = 2 * error_rho + 7;
    }

    const Ext80 down = round(difference(v, words(error), n), n, F, scale, negative);
    const Ext80 up = round(sum(v, words(error), n), n, F, scale, negative);
    if (down != up) return std::nullopt;
    return down;
}

const Ext80 not_a_number{false, 0x7FFF, 0xC000000000000000};

struct Reduction {
    bool negative;
    u64 m;  // |x| = m * 2^e
    int e;
};

Reduction unpack(double x) {
    u64 b;
    std::memcpy(&b, &x, sizeof b);
    const int field = int((b >> 52) & 0x7FF);
    const u64 m = b & ((u64(1) << 52) - 1);
    if (field == 0) return {(b >> 63) != 0, m, -1074};
    return {(b >> 63) != 0, m | (u64(1) << 52), field - 1075};
}

Ext80 exact(double x, bool cosine) {
    if (!std::isfinite(x)) return not_a_number;
    if (x == 0) return cosine ? Ext80{false, 16383, u64(1) << 63} : Ext80{std::signbit(x), 0, 0};
    const Reduction r = unpack(x);
    for (const int n : attempts)
        if (const auto result = attempt(r.m, r.e, cosine, r.negative, n)) return *result;
    return not_a_number;  // not reached for any double (see attempts)
}

}  // namespace

std::optional<Ext80> exact_sine_attempt(double x, bool cosine, int word_count) {
    if (!std::isfinite(x) || x == 0 || word_count < 1 || word_count > max_words) return std::nullopt;
    const Reduction r = unpack(x);
    return attempt(r.m, r.e, cosine, r.negative, word_count);
}

Ext80 exact_sin(double x) { return exact(x, false); }
Ext80 exact_cos(double x) { return exact(x, true); }

}  // namespace orvenit
