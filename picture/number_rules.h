#pragma once
// The number rules every plant coordinate follows.
#include <cmath>
#include <cstdint>
#include <cfloat>
#include <cstring>
#include <limits>

#include "picture/extended_bits.h"
#include "picture/exact_sine.h"
// Non-integer values are formed in the x87 extended format: a 64-bit
// significand, rounded to nearest after each operation. Where long double is
// that format (GCC or Clang on x86) the hardware does it; everywhere else, or
// when ORVENIT_SOFT_EXTENDED asks for it, SoftExtended does the same in
// integer arithmetic, to the bit.
#if !defined(ORVENIT_SOFT_EXTENDED) && (defined(__x86_64__) || defined(__i386__)) && \
    (defined(__GNUC__) || defined(__clang__)) && LDBL_MANT_DIG == 64
#define ORVENIT_EXTENDED_HARDWARE 1
#else
#define ORVENIT_EXTENDED_HARDWARE 0
#include "picture/soft_extended.h"
#endif

namespace orvenit {

#if ORVENIT_EXTENDED_HARDWARE
using Extended = long double;
inline Extended from_ext80(Ext80 b) {
    // The x87 layout: 64-bit significand, then sign and exponent.
    unsigned char bytes[sizeof(long double)] = {};
    std::memcpy(bytes, &b.mantissa, 8);
    const std::uint16_t se = std::uint16_t((b.negative ? 0x8000u : 0u) | b.exponent);
    std::memcpy(bytes + 8, &se, 2);
    long double v;
    std::memcpy(&v, bytes, sizeof v);
    return v;
}
#else
using Extended = SoftExtended;
inline Extended from_ext80(Ext80 b) { return SoftExtended::from_bits(b); }
#endif

// The single-precision number nearest to pi/180 (bit pattern 3C8EFA35); it
// lies slightly below pi/180 and the pictures depend on that.
inline constexpr float stupen = 0.01745329238474369049072265625f;

// Sine and cosine take their argument rounded to double and answer correctly
// rounded to the 64-bit significand, the same on every processor.
inline Extended sin_ext(Extended argument) { return from_ext80(exact_sin(static_cast<double>(argument))); }
inline Extended cos_ext(Extended argument) { return from_ext80(exact_cos(static_cast<double>(argument))); }

// Values held as doubles are rounded to double before they are used further.
inline Extended as_double(Extended value) { return Extended(static_cast<double>(value)); }

// Truncation toward zero through a 64-bit integer, keeping its low 32 bits.
inline std::int32_t trunc32(Extended value) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::int64_t>(value)));
}

}  // namespace orvenit
