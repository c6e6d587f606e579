#include "sinus_presny.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>

#if !defined(__SIZEOF_INT128__)
#error "sinus_presny.cpp needs unsigned __int128"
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
constexpr u64 dve_pi[] = {
    0xA2F9836E4E441529, 0xFC2757D1F534DDC0, 0xDB6295993C439041, 0xFE5163ABDEBBC561, 0xB7246E3A424DD2E0,
    0x06492EEA09D1921C, 0xFE1DEB1CB129A73E, 0xE88235F52EBB4484, 0xE99C7026B45F7E41, 0x3991D639835339F4,
    0x9C845F8BBDF9283B, 0x1FF897FFDE05980F, 0xEF2F118B5A0A6D1F, 0x6D367ECF27CB09B7, 0x4F463F669E5FEA2D,
    0x7527BAC7EBE5F17B, 0x3D0739F78A5292EA, 0x6BFB5FB11F8D5D08, 0x56033046FC7B6BAB, 0xF0CFBC209AF4361D,
    0xA9E391615EE61B08, 0x6599855F14A06840, 0x8DFFD8804D732731, 0x06061556CA73A8C9, 0x60E27BC08C6B47C4,
    0x19C367CDDCE8092A, 0x8359C4768B961CA6, 0xDDAF44D15719053E, 0xA5FF07053F7E33E8, 0x32C2DE4F98327DBB,
};
// pi/4 likewise.
constexpr u64 pi_stvrtina[] = {
    0xC90FDAA22168C234, 0xC4C6628B80DC1CD1, 0x29024E088A67CC74, 0x020BBEA63B139B22,
    0x514A08798E3404DD, 0xEF9519B3CD3A431B, 0x302B0A6DF25F1437, 0x4FE1356D6D51C245,
    0xE485B576625E7EC6, 0xF44C42E9A637ED6B, 0x0BFF5CB6F406B7ED, 0xEE386BFB5A899FA5,
};

// Widths of the attempts in words. The first almost always decides; 12 words
// are far beyond any double (the nearest a double comes to a multiple of pi/2
// is about 2^-62, and a 64-bit rounding is not expected to need 200 bits).
constexpr int pokusy[] = {3, 6, 12};
constexpr int max_slov = 12;
// The reduction takes two words of 2/pi more than the attempt's width.
static_assert((971 - 2) / 64 + max_slov + 2 <= int(std::size(dve_pi)));
static_assert(max_slov <= int(std::size(pi_stvrtina)));

// Whole numbers, least significant word first. A fixed-point number of an
// attempt of n words has F = 64n - 4 bits after the binary point.
using Slova = std::array<u64, 2 * max_slov>;

// Bits p .. p+63 of a (na words), zeros beyond its ends.
u64 bity(const Slova& a, int na, int p) {
    if (p <= -64 || p >= 64 * na) return 0;
    if (p < 0) return a[0] << -p;
    const int w = p / 64, b = p % 64;
    u64 v = a[std::size_t(w)] >> b;
    if (b != 0 && w + 1 < na) v |= a[std::size_t(w + 1)] << (64 - b);
    return v;
}

// floor(a * 2^o) in n words.
Slova posun(const Slova& a, int na, int o, int n) {
    Slova v{};
    for (int i = 0; i < n; ++i) v[std::size_t(i)] = bity(a, na, 64 * i - o);
    return v;
}

int dlzka(const Slova& a, int n) {
    for (int i = n - 1; i >= 0; --i)
        if (a[std::size_t(i)] != 0) return 64 * i + std::bit_width(a[std::size_t(i)]);
    return 0;
}

// a mod 2^p.
Slova spodne_bity(const Slova& a, int n, int p) {
    Slova v{};
    for (int i = 0; i < n && 64 * i < p; ++i)
        v[std::size_t(i)] = p - 64 * i >= 64 ? a[std::size_t(i)] : a[std::size_t(i)] & ((u64(1) << (p - 64 * i)) - 1);
    return v;
}

bool nenulove_pod(const Slova& a, int p) {
    for (int i = 0; i < p / 64; ++i)
        if (a[std::size_t(i)] != 0) return true;
    return p % 64 != 0 && (a[std::size_t(p / 64)] & ((u64(1) << (p % 64)) - 1)) != 0;
}

Slova rozdiel(const Slova& a, const Slova& b, int n) {
    Slova r{};
    u64 pozicka = 0;
    for (std::size_t i = 0; i < std::size_t(n); ++i) {
        const u64 d = a[i] - b[i];
        r[i] = d - pozicka;
        pozicka = u64(a[i] < b[i]) | u64(d < pozicka);
    }
    return r;
}

Slova sucet(const Slova& a, const Slova& b, int n) {
    Slova r{};
    u64 prenos = 0;
    for (std::size_t i = 0; i < std::size_t(n); ++i) {
        const u128 t = u128(a[i]) + b[i] + prenos;
        r[i] = u64(t);
        prenos = u64(t >> 64);
    }
    return r;
}

Slova slova(u128 v) {
    Slova r{};
    r[0] = u64(v);
    r[1] = u64(v >> 64);
    return r;
}

// a * b in fixed point, truncated: at most one unit low.
Slova sucin(const Slova& a, const Slova& b, int n) {
    Slova p{};
    for (std::size_t i = 0; i < std::size_t(n); ++i) {
        u64 prenos = 0;
        for (std::size_t j = 0; j < std::size_t(n); ++j) {
            const u128 t = u128(a[i]) * b[j] + p[i + j] + prenos;
            p[i + j] = u64(t);
            prenos = u64(t >> 64);
        }
        p[i + std::size_t(n)] = prenos;
    }
    return posun(p, 2 * n, -(64 * n - 4), n);
}

// a / d truncated, d < 2^32: at most one unit low. Half words keep each
// division within 64 bits, which every platform does without a library call.
void vydel(Slova& a, int n, u64 d) {
    u64 zvysok = 0;
    for (int i = n - 1; i >= 0; --i) {
        const u64 hore = (zvysok << 32) | (a[std::size_t(i)] >> 32);
        zvysok = hore % d;
        const u64 dole = (zvysok << 32) | (a[std::size_t(i)] & 0xFFFFFFFF);
        zvysok = dole % d;
        a[std::size_t(i)] = ((hore / d) << 32) | (dole / d);
    }
}

// How many terms of the series leave out less than 2^-(F+2) when z < 2^-lz:
// the first term left out, z^(N+1)/(2N+2)!, bounds the rest of either series.
int pocet_clenov(int F, int lz) {
    int N = 0;
    int bitov = lz + 1;  // -log2 of z/2!, rounded down
    while (bitov < F + 2) {
        ++N;
        bitov += lz + std::bit_width(unsigned(2 * N + 1)) - 1 + std::bit_width(unsigned(2 * N + 2)) - 1;
    }
    return N;
}

// sin(r)/r or cos(r) from z = r^2 by Horner's rule, t = 1 - z t / d from the
// innermost term out. Each step multiplies the error so far by z/d < 1/2 and
// adds at most two units, so the sum is within dz + 4 units of the series
// (dz being the error of z) once the terms left out are counted.
Slova rad(const Slova& z, int n, int clenov, bool kosinus) {
    Slova jedna{};
    jedna[std::size_t(n - 1)] = u64(1) << 60;
    Slova t = jedna;
    for (int i = clenov; i >= 1; --i) {
        Slova u = sucin(z, t, n);
        vydel(u, n, kosinus ? u64(2 * i - 1) * u64(2 * i) : u64(2 * i) * u64(2 * i + 1));
        t = rozdiel(jedna, u, n);
    }
    return t;
}

// v * 2^-(F + mierka) rounded to 64 bits, to nearest with ties to even.
Ext80 zaokruhli(const Slova& v, int n, int F, int mierka, bool zaporne) {
    const int b = dlzka(v, n);
    u64 mantisa = bity(v, n, b - 64);
    int exponent = b - 1 - F - mierka;
    const bool polovica = (bity(v, n, b - 65) & 1) != 0;
    if (polovica && ((mantisa & 1) != 0 || nenulove_pod(v, b - 65))) {
        if (++mantisa == 0) {
            mantisa = u64(1) << 63;
            ++exponent;
        }
    }
    return Ext80{zaporne, std::uint16_t(exponent + 16383), mantisa};
}

// sin or cos of (-1)^zaporne_x * m * 2^e with n words, or nothing if that
// width cannot tell the rounding.
std::optional<Ext80> pokus(u64 m, int e, bool kosinus, bool zaporne_x, int n) {
    const int F = 64 * n - 4;
    const int nw = n + 2;
    // Bits 2^-i of 2/pi with i <= e - 2 add multiples of 4 to x * 2/pi and
    // cannot change the quadrant: start at the word holding bit e - 1.
    const int w0 = e > 2 ? (e - 2) / 64 : 0;
    const int nq = nw + 1;
    Slova q{};
    u64 prenos = 0;
    for (int i = 0; i < nw; ++i) {
        const u128 t = u128(m) * dve_pi[std::size_t(w0 + nw - 1 - i)] + prenos;
        q[std::size_t(i)] = u64(t);
        prenos = u64(t >> 64);
    }
    q[std::size_t(nw)] = prenos;
    // x * 2/pi = q * 2^-s (mod 4) plus the words left out, less than m * 2^-s.
    const int s = 64 * (w0 + nw) - e;

    // f = x * 2/pi - N in [-1/2, 1/2] for the nearest whole N; N mod 4 is the quadrant.
    int kvadrant = int(bity(q, nq, s) & 3);
    Slova f = spodne_bity(q, nq, s);
    const bool f_zaporne = (bity(q, nq, s - 1) & 1) != 0;
    if (f_zaporne) {
        // |f| = 2^s - f; s <= 64 nq here, so it is the negation cut to s bits.
        f = spodne_bity(rozdiel(Slova{}, f, nq), nq, s);
        kvadrant = (kvadrant + 1) & 3;
    }

    // phi = |f| * 2^o in [1/2, 1) with its error in units of 2^-F: the m units
    // of f scaled, plus one each for truncating and for rounding the bound up.
    // The bound on phi's error is kept below 2^((F-8)/2), so that the square
    // of rho's error stays below a unit and the bounds below hold, and below
    // 2^100 to fit its type. Doubles never come near (f >= 2^-62 gives o < 0).
    const int lf = dlzka(f, nq);
    const int o = F - lf;
    if (lf == 0 || o + 53 > std::min((F - 8) / 2, 100)) return std::nullopt;  // x too near a multiple of pi/2
    const u128 chyba_phi = o >= 0 ? u128(m) << o : u128(o > -64 ? m >> -o : 0) + 2;
    const Slova phi = posun(f, nq, o, n);

    // |r| = rho * 2^-k with rho in [1/2, 1): phi times pi/2 (itself within a
    // unit), within 2 phi_error + 2 units, and halved if need be.
    Slova pi_pol{};
    for (int i = 0; i < n; ++i) pi_pol[std::size_t(i)] = pi_stvrtina[std::size_t(n - 1 - i)];
    pi_pol = posun(pi_pol, n, -3, n);
    Slova rho = sucin(phi, pi_pol, n);
    int k = s - lf;
    if ((bity(rho, n, F) & 1) != 0) {
        rho = posun(rho, n, -1, n);
        --k;
    }
    const u128 chyba_rho = 2 * chyba_phi + 2;
    if (k < 0) return std::nullopt;  // |r| <= pi/4 < 1

    // x = N pi/2 + r: sin x is sin r, cos r, -sin r, -cos r by N mod 4, and
    // cos x = sin(x + pi/2).
    const int j = (kvadrant + (kosinus ? 1 : 0)) & 3;
    const bool sinus_r = (j & 1) == 0;
    bool zaporne = j >= 2;
    if (sinus_r && f_zaporne) zaporne = !zaporne;
    if (!kosinus && zaporne_x) zaporne = !zaporne;

    // z = r^2 within 2 rho_error + 3 units.
    const Slova z = posun(sucin(rho, rho, n), n, -2 * k, n);
    const int clenov = pocet_clenov(F, std::max(0, 2 * k - 1));
    Slova v = rad(z, n, clenov, !sinus_r);
    u128 chyba;
    int mierka = 0;
    if (sinus_r) {
        // sin r = rho * (sin(r)/r) * 2^-k: both factors at most 1, so the errors add.
        v = sucin(rho, v, n);
        chyba = 3 * chyba_rho + 9;
        mierka = k;
    } else {
        chyba = 2 * chyba_rho + 7;
    }

    const Ext80 dole = zaokruhli(rozdiel(v, slova(chyba), n), n, F, mierka, zaporne);
    const Ext80 hore = zaokruhli(sucet(v, slova(chyba), n), n, F, mierka, zaporne);
    if (dole != hore) return std::nullopt;
    return dole;
}

const Ext80 nie_cislo{false, 0x7FFF, 0xC000000000000000};

struct Rozklad {
    bool zaporne;
    u64 m;  // |x| = m * 2^e
    int e;
};

Rozklad rozloz(double x) {
    u64 b;
    std::memcpy(&b, &x, sizeof b);
    const int pole = int((b >> 52) & 0x7FF);
    const u64 m = b & ((u64(1) << 52) - 1);
    if (pole == 0) return {(b >> 63) != 0, m, -1074};
    return {(b >> 63) != 0, m | (u64(1) << 52), pole - 1075};
}

Ext80 presne(double x, bool kosinus) {
    if (!std::isfinite(x)) return nie_cislo;
    if (x == 0) return kosinus ? Ext80{false, 16383, u64(1) << 63} : Ext80{std::signbit(x), 0, 0};
    const Rozklad r = rozloz(x);
    for (const int n : pokusy)
        if (const auto vysledok = pokus(r.m, r.e, kosinus, r.zaporne, n)) return *vysledok;
    return nie_cislo;  // not reached for any double (see pokusy)
}

}  // namespace

std::optional<Ext80> sinus_presny_pokus(double x, bool kosinus, int slov) {
    if (!std::isfinite(x) || x == 0 || slov < 1 || slov > max_slov) return std::nullopt;
    const Rozklad r = rozloz(x);
    return pokus(r.m, r.e, kosinus, r.zaporne, slov);
}

Ext80 sin_presny(double x) { return presne(x, false); }
Ext80 cos_presny(double x) { return presne(x, true); }
