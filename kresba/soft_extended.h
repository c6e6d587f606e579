#pragma once
// The x87 extended format computed with integers, so that every machine gets
// the bits an x86 FPU gets with its default control word: a 64-bit
// significand, rounding to nearest (ties to even) after every operation, the
// 15-bit exponent range with gradual underflow into denormals, and overflow
// to infinity. Encodings the x87 rejects (unnormals, pseudo-NaNs,
// pseudo-infinities) give its default NaN, as the hardware does.
#include <bit>
#include <compare>
#include <cstdint>
#include <utility>

#include "ext80.h"

#if !defined(__SIZEOF_INT128__)
#error "SoftExtended needs unsigned __int128"
#endif

class SoftExtended {
public:
    constexpr SoftExtended() = default;  // +0
    // Implicit and exact, as conversions to long double are.
    constexpr SoftExtended(int value) : SoftExtended(std::int64_t{value}) {}
    constexpr SoftExtended(std::int64_t value) {
        if (value == 0) return;
        zaporne_ = value < 0;
        // Negated in unsigned arithmetic so that INT64_MIN works too.
        const std::uint64_t velkost = zaporne_ ? 0 - std::uint64_t(value) : std::uint64_t(value);
        const int nuly = std::countl_zero(velkost);
        exponent_ = std::uint16_t(bias + 63 - nuly);
        mantisa_ = velkost << nuly;
    }
    constexpr SoftExtended(float value) : SoftExtended(z_ieee<23, 8>(bity_ako<std::uint32_t>(value))) {}
    constexpr SoftExtended(double value) : SoftExtended(z_ieee<52, 11>(bity_ako<std::uint64_t>(value))) {}

    constexpr Ext80 bity() const { return {zaporne_, exponent_, mantisa_}; }
    static constexpr SoftExtended z_bitov(Ext80 bity) {
        return surove(bity.zaporne, std::uint16_t(bity.exponent & max_exponent), bity.mantisa);
    }

    // Rounded to nearest, ties to even, into double's range: gradual
    // underflow into its subnormals, overflow to infinity.
    explicit constexpr operator double() const {
        const std::uint64_t znamienko = std::uint64_t(zaporne_) << 63;
        switch (druh()) {
            case Druh::nula: return bity_ako<double>(znamienko);
            case Druh::nekonecno: return bity_ako<double>(znamienko | 0x7FF0000000000000);
            case Druh::nan:  // the payload's top bits, made quiet
                return bity_ako<double>(znamienko | 0x7FF8000000000000 | ((mantisa_ >> 11) & 0x000FFFFFFFFFFFFF));
            case Druh::neplatne: return bity_ako<double>(std::uint64_t(0xFFF8000000000000));
            case Druh::konecne: break;
        }
        const Rozlozene r = rozloz();
        const u128 vyznam = u128(r.mantisa) << 64;
        if (r.exponent > 1023) return bity_ako<double>(znamienko | 0x7FF0000000000000);
        if (r.exponent < -1022) {
            // A subnormal; rounding up to 2^-1022 carries into the exponent field by itself.
            return bity_ako<double>(znamienko | std::uint64_t(posun_zaokruhli(vyznam, 75 - 1022 - r.exponent)));
        }
        u128 q = posun_zaokruhli(vyznam, 75);
        int exponent = r.exponent;
        if (q >> 53) {  // all ones rounded up into the next binade; 2^1024 encodes as infinity
            q >>= 1;
            ++exponent;
        }
        return bity_ako<double>(znamienko | (std::uint64_t(exponent + 1023) << 52) |
                                (std::uint64_t(q) & 0x000FFFFFFFFFFFFF));
    }

    // Toward zero; NaN or out of range gives the x87 integer indefinite.
    explicit constexpr operator std::int64_t() const {
        constexpr std::int64_t indefinite = std::int64_t(std::uint64_t(1) << 63);
        switch (druh()) {
            case Druh::nula: return 0;
            case Druh::konecne: break;
            default: return indefinite;
        }
        const Rozlozene r = rozloz();
        if (r.exponent >= 63) return indefinite;  // -2^63 itself is INT64_MIN too
        if (r.exponent < 0) return 0;
        const std::uint64_t velkost = r.mantisa >> (63 - r.exponent);
        return std::int64_t(zaporne_ ? 0 - velkost : velkost);
    }

    constexpr SoftExtended operator-() const { return surove(!zaporne_, exponent_, mantisa_); }
    constexpr SoftExtended operator+() const { return *this; }

    friend constexpr SoftExtended operator+(const SoftExtended& a, const SoftExtended& b) {
        return sucet(a, b, b.zaporne_);
    }
    friend constexpr SoftExtended operator-(const SoftExtended& a, const SoftExtended& b) {
        return sucet(a, b, !b.zaporne_);
    }
    friend constexpr SoftExtended operator*(const SoftExtended& a, const SoftExtended& b) {
        const bool zaporne = a.zaporne_ != b.zaporne_;
        const Druh da = a.druh(), db = b.druh();
        if (da != Druh::konecne || db != Druh::konecne) {
            if (da == Druh::neplatne || db == Druh::neplatne) return neurcite();
            if (da == Druh::nan || db == Druh::nan) return vyber_nan(a, b);
            if (da == Druh::nekonecno || db == Druh::nekonecno) {
                return (da == Druh::nula || db == Druh::nula) ? neurcite() : nekonecno(zaporne);
            }
            return nula(zaporne);
        }
        const Rozlozene ra = a.rozloz(), rb = b.rozloz();
        // The exact product has 127 or 128 bits.
        const u128 sucin = u128(ra.mantisa) * rb.mantisa;
        const int nuly = std::countl_zero(std::uint64_t(sucin >> 64));
        return zaokruhli(zaporne, ra.exponent + rb.exponent + 1 - nuly, sucin << nuly);
    }
    friend constexpr SoftExtended operator/(const SoftExtended& a, const SoftExtended& b) {
        const bool zaporne = a.zaporne_ != b.zaporne_;
        const Druh da = a.druh(), db = b.druh();
        if (da != Druh::konecne || db != Druh::konecne) {
            if (da == Druh::neplatne || db == Druh::neplatne) return neurcite();
            if (da == Druh::nan || db == Druh::nan) return vyber_nan(a, b);
            if (da == db) return neurcite();  // inf / inf, 0 / 0
            if (da == Druh::nekonecno || db == Druh::nula) return nekonecno(zaporne);
            return nula(zaporne);
        }
        const Rozlozene ra = a.rozloz(), rb = b.rozloz();
        // Long division, 64 quotient bits at a time: 129 bits and a sticky
        // remainder leave room to round once.
        const bool q0 = ra.mantisa >= rb.mantisa;
        const u128 t1 = u128(q0 ? ra.mantisa - rb.mantisa : ra.mantisa) << 64;
        const u128 q1 = t1 / rb.mantisa, t2 = (t1 % rb.mantisa) << 64;
        const u128 q2 = t2 / rb.mantisa;
        const bool zvysok = t2 % rb.mantisa != 0;
        if (q0) {
            return zaokruhli(zaporne, ra.exponent - rb.exponent,
                             (u128(1) << 127) | (q1 << 63) | (q2 >> 1) | u128((q2 & 1) | u128(zvysok)));
        }
        return zaokruhli(zaporne, ra.exponent - rb.exponent - 1, (q1 << 64) | q2 | u128(zvysok));
    }

    constexpr SoftExtended& operator+=(const SoftExtended& b) { return *this = *this + b; }
    constexpr SoftExtended& operator-=(const SoftExtended& b) { return *this = *this - b; }
    constexpr SoftExtended& operator*=(const SoftExtended& b) { return *this = *this * b; }
    constexpr SoftExtended& operator/=(const SoftExtended& b) { return *this = *this / b; }

    // NaN is unordered; -0 equals +0.
    friend constexpr std::partial_ordering operator<=>(const SoftExtended& a, const SoftExtended& b) {
        const Druh da = a.druh(), db = b.druh();
        if (da == Druh::nan || da == Druh::neplatne || db == Druh::nan || db == Druh::neplatne) {
            return std::partial_ordering::unordered;
        }
        const int sa = da == Druh::nula ? 0 : a.zaporne_ ? -1 : 1;
        const int sb = db == Druh::nula ? 0 : b.zaporne_ ? -1 : 1;
        if (sa != sb || sa == 0) return sa <=> sb;
        const Rozlozene x = a.velkost(), y = b.velkost();
        const auto velkost = x.exponent != y.exponent ? x.exponent <=> y.exponent : x.mantisa <=> y.mantisa;
        return sa > 0 ? velkost : 0 <=> velkost;
    }
    friend constexpr bool operator==(const SoftExtended& a, const SoftExtended& b) { return (a <=> b) == 0; }

private:
    __extension__ typedef unsigned __int128 u128;

    // The builtin, as some standard libraries still lack std::bit_cast.
    template <typename Na, typename Z>
    static constexpr Na bity_ako(Z z) {
        return __builtin_bit_cast(Na, z);
    }

    static constexpr int bias = 16383;
    static constexpr std::uint16_t max_exponent = 0x7FFF;
    static constexpr std::uint64_t jednotka = std::uint64_t(1) << 63;  // the explicit integer bit
    static constexpr std::uint64_t tichy = std::uint64_t(1) << 62;     // marks a quiet NaN
    static constexpr int min_exponent = 1 - bias;                      // of normal numbers

    enum class Druh { nula, konecne, nekonecno, nan, neplatne };

    // A finite nonzero value mantisa * 2^(exponent - 63), mantisa normalized
    // even for denormal encodings.
    struct Rozlozene {
        int exponent;
        std::uint64_t mantisa;
    };

    bool zaporne_ = false;
    std::uint16_t exponent_ = 0;
    std::uint64_t mantisa_ = 0;

    static constexpr SoftExtended surove(bool zaporne, std::uint16_t exponent, std::uint64_t mantisa) {
        SoftExtended x;
        x.zaporne_ = zaporne;
        x.exponent_ = exponent;
        x.mantisa_ = mantisa;
        return x;
    }
    static constexpr SoftExtended nula(bool zaporne) { return surove(zaporne, 0, 0); }
    static constexpr SoftExtended nekonecno(bool zaporne) { return surove(zaporne, max_exponent, jednotka); }
    // The x87 "real indefinite" answer to an invalid operation.
    static constexpr SoftExtended neurcite() { return surove(true, max_exponent, jednotka | tichy); }

    constexpr Druh druh() const {
        if (exponent_ == max_exponent) {
            if (!(mantisa_ & jednotka)) return Druh::neplatne;
            return (mantisa_ << 1) ? Druh::nan : Druh::nekonecno;
        }
        if (exponent_ == 0) return mantisa_ ? Druh::konecne : Druh::nula;  // denormals
        return (mantisa_ & jednotka) ? Druh::konecne : Druh::neplatne;     // unnormals are rejected
    }

    constexpr Rozlozene rozloz() const {
        if (exponent_ == 0) {  // denormal or pseudo-denormal: exponent 1 - bias
            const int nuly = std::countl_zero(mantisa_);
            return {min_exponent - nuly, mantisa_ << nuly};
        }
        return {exponent_ - bias, mantisa_};
    }

    // Orders magnitudes of non-NaN values; infinity above all.
    constexpr Rozlozene velkost() const {
        switch (druh()) {
            case Druh::nula: return {min_exponent - 64, 0};
            case Druh::nekonecno: return {bias + 1, 0};
            default: return rozloz();
        }
    }

    template <int zlomok, int exponentove, typename Bity>
    static constexpr SoftExtended z_ieee(Bity bity) {
        constexpr int ieee_bias = (1 << (exponentove - 1)) - 1;
        const bool zaporne = (bity >> (zlomok + exponentove)) & 1;
        const std::uint64_t cast = std::uint64_t(bity & ((Bity(1) << zlomok) - 1));
        const int e = int((bity >> zlomok) & ((Bity(1) << exponentove) - 1));
        if (e == (1 << exponentove) - 1) {
            // A signalling NaN is made quiet on loading, as fld does.
            return cast ? surove(zaporne, max_exponent, jednotka | tichy | (cast << (63 - zlomok)))
                        : nekonecno(zaporne);
        }
        if (e == 0) {
            if (cast == 0) return nula(zaporne);
            const int nuly = std::countl_zero(cast);  // subnormal: normal in this format
            return surove(zaporne, std::uint16_t(bias + 1 - ieee_bias - zlomok + 63 - nuly), cast << nuly);
        }
        return surove(zaporne, std::uint16_t(e - ieee_bias + bias), jednotka | (cast << (63 - zlomok)));
    }

    // x / 2^n rounded to nearest, ties to even, for any n >= 0.
    static constexpr u128 posun_zaokruhli(u128 x, int n) {
        if (n <= 0) return x;
        if (n > 128) return 0;  // below half of the last place
        const u128 q = n == 128 ? 0 : x >> n;
        const u128 zvysok = n == 128 ? x : x & ((u128(1) << n) - 1);
        const u128 polovica = u128(1) << (n - 1);
        return (zvysok > polovica || (zvysok == polovica && (q & 1))) ? q + 1 : q;
    }

    // Rounds the exact value vyznam * 2^(exponent - 127), vyznam with its top
    // bit set, to the format. Below the normal range the places run out from
    // the bottom and the value is rounded once, at its denormal position.
    static constexpr SoftExtended zaokruhli(bool zaporne, int exponent, u128 vyznam) {
        if (exponent < min_exponent) {
            const u128 q = posun_zaokruhli(vyznam, 64 + min_exponent - exponent);
            // Rounding up to 2^(1 - bias) yields the smallest normal number.
            return surove(zaporne, (q & jednotka) ? 1 : 0, std::uint64_t(q));
        }
        u128 q = posun_zaokruhli(vyznam, 64);
        if (q >> 64) {  // all ones rounded up into the next binade
            q >>= 1;
            ++exponent;
        }
        if (exponent > bias) return nekonecno(zaporne);
        return surove(zaporne, std::uint16_t(exponent + bias), std::uint64_t(q));
    }

    // x87 NaN rules: a quiet NaN before a signalling one, then the larger
    // significand, and with equal significands the positive sign. The answer
    // is always quiet.
    static constexpr SoftExtended vyber_nan(const SoftExtended& a, const SoftExtended& b) {
        const bool nan_a = a.druh() == Druh::nan, nan_b = b.druh() == Druh::nan;
        const SoftExtended* x = nan_a ? &a : &b;
        if (nan_a && nan_b) {
            const bool tichy_a = a.mantisa_ & tichy, tichy_b = b.mantisa_ & tichy;
            if (tichy_a != tichy_b) {
                x = tichy_a ? &a : &b;
            } else if (a.mantisa_ != b.mantisa_) {
                x = a.mantisa_ > b.mantisa_ ? &a : &b;
            } else {
                return surove(a.zaporne_ && b.zaporne_, max_exponent, a.mantisa_ | tichy);
            }
        }
        return surove(x->zaporne_, max_exponent, x->mantisa_ | tichy);
    }

    // a + b with b's sign given, so that subtraction needs no negated copy
    // (a NaN keeps its own sign).
    static constexpr SoftExtended sucet(const SoftExtended& a, const SoftExtended& b, bool zaporne_b) {
        const Druh da = a.druh(), db = b.druh();
        if (da != Druh::konecne || db != Druh::konecne) {
            if (da == Druh::neplatne || db == Druh::neplatne) return neurcite();
            if (da == Druh::nan || db == Druh::nan) return vyber_nan(a, b);
            if (da == Druh::nekonecno) {
                return (db == Druh::nekonecno && a.zaporne_ != zaporne_b) ? neurcite() : a;
            }
            if (db == Druh::nekonecno) return nekonecno(zaporne_b);
            // Zero plus zero is -0 only when both are -0 (rounding to nearest).
            if (da == Druh::nula && db == Druh::nula) return nula(a.zaporne_ && zaporne_b);
            // The other operand, re-encoded as the hardware stores it.
            const SoftExtended& x = da == Druh::nula ? b : a;
            const Rozlozene r = x.rozloz();
            return zaokruhli(da == Druh::nula ? zaporne_b : a.zaporne_, r.exponent, u128(r.mantisa) << 64);
        }
        Rozlozene velky = a.rozloz(), maly = b.rozloz();
        bool zaporne = a.zaporne_, zaporne_maly = zaporne_b;
        if (maly.exponent > velky.exponent || (maly.exponent == velky.exponent && maly.mantisa > velky.mantisa)) {
            std::swap(velky, maly);
            std::swap(zaporne, zaporne_maly);
        }
        // The larger significand sits at bits 126..63: one bit above for a
        // carry, 63 below for the smaller one's alignment, which keeps its
        // lost bits as a sticky bit.
        const u128 A = u128(velky.mantisa) << 63;
        u128 B = u128(maly.mantisa) << 63;
        const int rozdiel = velky.exponent - maly.exponent;
        if (rozdiel >= 128) {
            B = 1;
        } else if (rozdiel > 0) {
            const bool lepkavy = (B & ((u128(1) << rozdiel) - 1)) != 0;
            B = (B >> rozdiel) | u128(lepkavy);
        }
        const u128 S = zaporne == zaporne_maly ? A + B : A - B;
        if (S == 0) return nula(false);  // exact cancellation gives +0
        const std::uint64_t horne = std::uint64_t(S >> 64);
        const int nuly = horne ? std::countl_zero(horne) : 64 + std::countl_zero(std::uint64_t(S));
        return zaokruhli(zaporne, velky.exponent + 1 - nuly, S << nuly);
    }
};
