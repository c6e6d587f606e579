#pragma once
// The number rules every plant coordinate follows.
#include <cmath>
#include <cstdint>
#include <limits>

// Non-integer values are formed in the x87 extended format: a 64-bit
// significand, rounded to nearest after each operation. With GCC on x86-64
// that is long double; elsewhere the pictures would come out different.
using Extended = long double;
static_assert(std::numeric_limits<Extended>::radix == 2 && std::numeric_limits<Extended>::digits == 64 &&
                  std::numeric_limits<Extended>::max_exponent == 16384,
              "long double must be the 80-bit x87 extended format (64-bit significand)");

// The single-precision number nearest to pi/180 (bit pattern 3C8EFA35); it
// lies slightly below pi/180 and the pictures depend on that.
inline constexpr float stupen = 0.01745329238474369049072265625f;

// Sine and cosine take their argument rounded to double and answer in
// extended precision.
inline Extended sin_ext(Extended argument) { return sinl(static_cast<double>(argument)); }
inline Extended cos_ext(Extended argument) { return cosl(static_cast<double>(argument)); }

// Values held as doubles are rounded to double before they are used further.
inline Extended as_double(Extended value) { return static_cast<double>(value); }

// Truncation toward zero through a 64-bit integer, keeping its low 32 bits.
inline std::int32_t trunc32(Extended value) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::int64_t>(value)));
}
