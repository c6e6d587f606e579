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

#include "picture/extended_bits.h"

namespace orvenit {

#if !defined(__SIZEOF_INT128__)
#error "SoftExtended needs unsigned __int128"
#endif

namespace soft_extended_detail {
// The builtin, as some standard libraries still lack std::bit_cast. Defined
// before the class, so that Clang can evaluate it in the class's constexpr
// constructors wherever they are used.
template <typename To, typename Z>
constexpr To bits_as(Z z) {
    return __builtin_bit_cast(To, z);
}
}  // namespace soft_extended_detail

class SoftExtended {
public:
    constexpr SoftExtended() = default;  // +0
    // Implicit and exact, as conversions to long double are.
    constexpr SoftExtended(int value) : SoftExtended(std::int64_t{value}) {}
    constexpr SoftExtended(std::int64_t value) {
        if (value == 0) return;
        negative_ = value < 0;
        // Negated in unsigned arithmetic so that INT64_MIN works too.
        const std::uint64_t magnitude = negative_ ? 0 - std::uint64_t(value) : std::uint64_t(value);
        const int zeros = std::countl_zero(magnitude);
        exponent_ = std::uint16_t(bias + 63 - zeros);
        mantissa_ = magnitude << zeros;
    }
    // Defined after the class, where the templates they call are complete:
    // Clang evaluates no template whose body it has not yet read.
    constexpr SoftExtended(float value);
    constexpr SoftExtended(double value);

    constexpr Ext80 bits() const { return {negative_, exponent_, mantissa_}; }
    static constexpr SoftExtended from_bits(Ext80 bits) {
        return raw(bits.negative, std::uint16_t(bits.exponent & max_exponent), bits.mantissa);
    }

    // Rounded to nearest, ties to even, into double's range: gradual
    // underflow into its subnormals, overflow to infinity.
    explicit constexpr operator double() const {
        const std::uint64_t sign = std::uint64_t(negative_) << 63;
        switch (kind()) {
            case Kind::zero: return soft_extended_detail::bits_as<double>(sign);
            case Kind::infinity: return soft_extended_detail::bits_as<double>(sign | 0x7FF0000000000000);
            case Kind::nan:  // the payload's top bits, made quiet
                return soft_extended_detail::bits_as<double>(sign | 0x7FF8000000000000 |
                                                             ((mantissa_ >> 11) & 0x000FFFFFFFFFFFFF));
            case Kind::invalid: return soft_extended_detail::bits_as<double>(std::uint64_t(0xFFF8000000000000));
            case Kind::finite: break;
        }
        const Unpacked r = unpack();
        const u128 significand = u128(r.mantissa) << 64;
        if (r.exponent > 1023) return soft_extended_detail::bits_as<double>(sign | 0x7FF0000000000000);
        if (r.exponent < -1022) {
            // A subnormal; rounding up to 2^-1022 carries into the exponent field by itself.
            return soft_extended_detail::bits_as<double>(
                sign | std::uint64_t(shift_round(significand, 75 - 1022 - r.exponent)));
        }
        u128 q = shift_round(significand, 75);
        int exponent = r.exponent;
        if (q >> 53) {  // all ones rounded up into the next binade; 2^1024 encodes as infinity
            q >>= 1;
            ++exponent;
        }
        return soft_extended_detail::bits_as<double>(sign | (std::uint64_t(exponent + 1023) << 52) |
                                                     (std::uint64_t(q) & 0x000FFFFFFFFFFFFF));
    }

    // Toward zero; NaN or out of range gives the x87 integer indefinite.
    explicit constexpr operator std::int64_t() const {
        constexpr std::int64_t indefinite = std::int64_t(std::uint64_t(1) << 63);
        switch (kind()) {
            case Kind::zero: return 0;
            case Kind::finite: break;
            default: return indefinite;
        }
        const Unpacked r = unpack();
        if (r.exponent >= 63) return indefinite;  // -2^63 itself is INT64_MIN too
        if (r.exponent < 0) return 0;
        const std::uint64_t magnitude = r.mantissa >> (63 - r.exponent);
        return std::int64_t(negative_ ? 0 - magnitude : magnitude);
    }

    constexpr SoftExtended operator-() const { return raw(!negative_, exponent_, mantissa_); }
    constexpr SoftExtended operator+() const { return *this; }

    friend constexpr SoftExtended operator+(const SoftExtended& a, const SoftExtended& b) {
        return sum(a, b, b.negative_);
    }
    friend constexpr SoftExtended operator-(const SoftExtended& a, const SoftExtended& b) {
        return sum(a, b, !b.negative_);
    }
    friend constexpr SoftExtended operator*(const SoftExtended& a, const SoftExtended& b) {
        const bool negative = a.negative_ != b.negative_;
        const Kind da = a.kind(), db = b.kind();
        if (da != Kind::finite || db != Kind::finite) {
            if (da == Kind::invalid || db == Kind::invalid) return indefinite_value();
            if (da == Kind::nan || db == Kind::nan) return pick_nan(a, b);
            if (da == Kind::infinity || db == Kind::infinity) {
                return (da == Kind::zero || db == Kind::zero) ? indefinite_value() : infinity(negative);
            }
            return zero(negative);
        }
        const Unpacked ra = a.unpack(), rb = b.unpack();
        // The exact product has 127 or 128 bits.
        const u128 product = u128(ra.mantissa) * rb.mantissa;
        const int zeros = std::countl_zero(std::uint64_t(product >> 64));
        return round(negative, ra.exponent + rb.exponent + 1 - zeros, product << zeros);
    }
    friend constexpr SoftExtended operator/(const SoftExtended& a, const SoftExtended& b) {
        const bool negative = a.negative_ != b.negative_;
        const Kind da = a.kind(), db = b.kind();
        if (da != Kind::finite || db != Kind::finite) {
            if (da == Kind::invalid || db == Kind::invalid) return indefinite_value();
            if (da == Kind::nan || db == Kind::nan) return pick_nan(a, b);
            if (da == db) return indefinite_value();  // inf / inf, 0 / 0
            if (da == Kind::infinity || db == Kind::zero) return infinity(negative);
            return zero(negative);
        }
        const Unpacked ra = a.unpack(), rb = b.unpack();
        // Long division, 64 quotient bits at a time: 129 bits and a sticky
        // remainder leave room to round once.
        const bool q0 = ra.mantissa >= rb.mantissa;
        const u128 t1 = u128(q0 ? ra.mantissa - rb.mantissa : ra.mantissa) << 64;
        const u128 q1 = t1 / rb.mantissa, t2 = (t1 % rb.mantissa) << 64;
        const u128 q2 = t2 / rb.mantissa;
        const bool remainder = t2 % rb.mantissa != 0;
        if (q0) {
            return round(negative, ra.exponent - rb.exponent,
                         (u128(1) << 127) | (q1 << 63) | (q2 >> 1) | u128((q2 & 1) | u128(remainder)));
        }
        return round(negative, ra.exponent - rb.exponent - 1, (q1 << 64) | q2 | u128(remainder));
    }

    constexpr SoftExtended& operator+=(const SoftExtended& b) { return *this = *this + b; }
    constexpr SoftExtended& operator-=(const SoftExtended& b) { return *this = *this - b; }
    constexpr SoftExtended& operator*=(const SoftExtended& b) { return *this = *this * b; }
    constexpr SoftExtended& operator/=(const SoftExtended& b) { return *this = *this / b; }

    // NaN is unordered; -0 equals +0.
    friend constexpr std::partial_ordering operator<=>(const SoftExtended& a, const SoftExtended& b) {
        const Kind da = a.kind(), db = b.kind();
        if (da == Kind::nan || da == Kind::invalid || db == Kind::nan || db == Kind::invalid) {
            return std::partial_ordering::unordered;
        }
        const int sa = da == Kind::zero ? 0 : a.negative_ ? -1 : 1;
        const int sb = db == Kind::zero ? 0 : b.negative_ ? -1 : 1;
        if (sa != sb || sa == 0) return sa <=> sb;
        const Unpacked x = a.magnitude(), y = b.magnitude();
        const auto magnitude = x.exponent != y.exponent ? x.exponent <=> y.exponent : x.mantissa <=> y.mantissa;
        return sa > 0 ? magnitude : 0 <=> magnitude;
    }
    friend constexpr bool operator==(const SoftExtended& a, const SoftExtended& b) { return (a <=> b) == 0; }

private:
    __extension__ typedef unsigned __int128 u128;

    static constexpr int bias = 16383;
    static constexpr std::uint16_t max_exponent = 0x7FFF;
    static constexpr std::uint64_t integer_bit = std::uint64_t(1) << 63;  // the explicit integer bit
    static constexpr std::uint64_t quiet = std::uint64_t(1) << 62;        // marks a quiet NaN
    static constexpr int min_exponent = 1 - bias;                         // of normal numbers

    enum class Kind { zero, finite, infinity, nan, invalid };

    // A finite nonzero value mantissa * 2^(exponent - 63), mantissa normalized
    // even for denormal encodings.
    struct Unpacked {
        int exponent;
        std::uint64_t mantissa;
    };

    bool negative_ = false;
    std::uint16_t exponent_ = 0;
    std::uint64_t mantissa_ = 0;

    static constexpr SoftExtended raw(bool negative, std::uint16_t exponent, std::uint64_t mantissa) {
        SoftExtended x;
        x.negative_ = negative;
        x.exponent_ = exponent;
        x.mantissa_ = mantissa;
        return x;
    }
    static constexpr SoftExtended zero(bool negative) { return raw(negative, 0, 0); }
    static constexpr SoftExtended infinity(bool negative) { return raw(negative, max_exponent, integer_bit); }
    // The x87 "real indefinite" answer to an invalid operation.
    static constexpr SoftExtended indefinite_value() { return raw(true, max_exponent, integer_bit | quiet); }

    constexpr Kind kind() const {
        if (exponent_ == max_exponent) {
            if (!(mantissa_ & integer_bit)) return Kind::invalid;
            return (mantissa_ << 1) ? Kind::nan : Kind::infinity;
        }
        if (exponent_ == 0) return mantissa_ ? Kind::finite : Kind::zero;  // denormals
        return (mantissa_ & integer_bit) ? Kind::finite : Kind::invalid;   // unnormals are rejected
    }

    constexpr Unpacked unpack() const {
        if (exponent_ == 0) {  // denormal or pseudo-denormal: exponent 1 - bias
            const int zeros = std::countl_zero(mantissa_);
            return {min_exponent - zeros, mantissa_ << zeros};
        }
        return {exponent_ - bias, mantissa_};
    }

    // Orders magnitudes of non-NaN values; infinity above all.
    constexpr Unpacked magnitude() const {
        switch (kind()) {
            case Kind::zero: return {min_exponent - 64, 0};
            case Kind::infinity: return {bias + 1, 0};
            default: return unpack();
        }
    }

    template <int fraction, int exponent_bits, typename BitPattern>
    static constexpr SoftExtended from_ieee(BitPattern bits) {
        constexpr int ieee_bias = (1 << (exponent_bits - 1)) - 1;
        const bool negative = (bits >> (fraction + exponent_bits)) & 1;
        const std::uint64_t mantissa = std::uint64_t(bits & ((BitPattern(1) << fraction) - 1));
        const int e = int((bits >> fraction) & ((BitPattern(1) << exponent_bits) - 1));
        if (e == (1 << exponent_bits) - 1) {
            // A signalling NaN is made quiet on loading, as fld does.
            return mantissa ? raw(negative, max_exponent, integer_bit | quiet | (mantissa << (63 - fraction)))
                            : infinity(negative);
        }
        if (e == 0) {
            if (mantissa == 0) return zero(negative);
            const int zeros = std::countl_zero(mantissa);  // subnormal: normal in this format
            return raw(negative, std::uint16_t(bias + 1 - ieee_bias - fraction + 63 - zeros), mantissa << zeros);
        }
        return raw(negative, std::uint16_t(e - ieee_bias + bias), integer_bit | (mantissa << (63 - fraction)));
    }

    // x / 2^n rounded to nearest, ties to even, for any n >= 0.
    static constexpr u128 shift_round(u128 x, int n) {
        if (n <= 0) return x;
        if (n > 128) return 0;  // below half of the last place
        const u128 q = n == 128 ? 0 : x >> n;
        const u128 remainder = n == 128 ? x : x & ((u128(1) << n) - 1);
        const u128 half = u128(1) << (n - 1);
        return (remainder > half || (remainder == half && (q & 1))) ? q + 1 : q;
    }

    // Rounds the exact value significand * 2^(exponent - 127), significand with its top
    // bit set, to the format. Below the normal range the places run out from
    // the bottom and the value is rounded once, at its denormal position.
    static constexpr SoftExtended round(bool negative, int exponent, u128 significand) {
        if (exponent < min_exponent) {
            const u128 q = shift_round(significand, 64 + min_exponent - exponent);
            // Rounding up to 2^(1 - bias) yields the smallest normal number.
            return raw(negative, (q & integer_bit) ? 1 : 0, std::uint64_t(q));
        }
        u128 q = shift_round(significand, 64);
        if (q >> 64) {  // all ones rounded up into the next binade
            q >>= 1;
            ++exponent;
        }
        if (exponent > bias) return infinity(negative);
        return raw(negative, std::uint16_t(exponent + bias), std::uint64_t(q));
    }

    // x87 NaN rules: a quiet NaN before a signalling one, then the larger
    // significand, and with equal significands the positive sign. The answer
    // is always quiet.
    static constexpr SoftExtended pick_nan(const SoftExtended& a, const SoftExtended& b) {
        const bool nan_a = a.kind() == Kind::nan, nan_b = b.kind() == Kind::nan;
        const SoftExtended* x = nan_a ? &a : &b;
        if (nan_a && nan_b) {
            const bool quiet_a = a.mantissa_ & quiet, quiet_b = b.mantissa_ & quiet;
            if (quiet_a != quiet_b) {
                x = quiet_a ? &a : &b;
            } else if (a.mantissa_ != b.mantissa_) {
                x = a.mantissa_ > b.mantissa_ ? &a : &b;
            } else {
                return raw(a.negative_ && b.negative_, max_exponent, a.mantissa_ | quiet);
            }
        }
        return raw(x->negative_, max_exponent, x->mantissa_ | quiet);
    }

    // a + b with b's sign given, so that subtraction needs no negated copy
    // (a NaN keeps its own sign).
    static constexpr SoftExtended sum(const SoftExtended& a, const SoftExtended& b, bool negative_b) {
        const Kind da = a.kind(), db = b.kind();
        if (da != Kind::finite || db != Kind::finite) {
            if (da == Kind::invalid || db == Kind::invalid) return indefinite_value();
            if (da == Kind::nan || db == Kind::nan) return pick_nan(a, b);
            if (da == Kind::infinity) {
                return (db == Kind::infinity && a.negative_ != negative_b) ? indefinite_value() : a;
            }
            if (db == Kind::infinity) return infinity(negative_b);
            // Zero plus zero is -0 only when both are -0 (rounding to nearest).
            if (da == Kind::zero && db == Kind::zero) return zero(a.negative_ && negative_b);
            // The other operand, re-encoded as the hardware stores it.
            const SoftExtended& x = da == Kind::zero ? b : a;
            const Unpacked r = x.unpack();
            return round(da == Kind::zero ? negative_b : a.negative_, r.exponent, u128(r.mantissa) << 64);
        }
        Unpacked larger = a.unpack(), smaller = b.unpack();
        bool negative = a.negative_, negative_small = negative_b;
        if (smaller.exponent > larger.exponent ||
            (smaller.exponent == larger.exponent && smaller.mantissa > larger.mantissa)) {
            std::swap(larger, smaller);
            std::swap(negative, negative_small);
        }
        // The larger significand sits at bits 126..63: one bit above for a
        // carry, 63 below for the smaller one's alignment, which keeps its
        // lost bits as a sticky bit.
        const u128 A = u128(larger.mantissa) << 63;
        u128 B = u128(smaller.mantissa) << 63;
        const int difference = larger.exponent - smaller.exponent;
        if (difference >= 128) {
            B = 1;
        } else if (difference > 0) {
            const bool sticky = (B & ((u128(1) << difference) - 1)) != 0;
            B = (B >> difference) | u128(sticky);
        }
        const u128 S = negative == negative_small ? A + B : A - B;
        if (S == 0) return zero(false);  // exact cancellation gives +0
        const std::uint64_t upper = std::uint64_t(S >> 64);
        const int zeros = upper ? std::countl_zero(upper) : 64 + std::countl_zero(std::uint64_t(S));
        return round(negative, larger.exponent + 1 - zeros, S << zeros);
    }
};

constexpr SoftExtended::SoftExtended(float value)
    : SoftExtended(from_ieee<23, 8>(soft_extended_detail::bits_as<std::uint32_t>(value))) {}
constexpr SoftExtended::SoftExtended(double value)
    : SoftExtended(from_ieee<52, 11>(soft_extended_detail::bits_as<std::uint64_t>(value))) {}

}  // namespace orvenit
