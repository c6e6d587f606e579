#pragma once
// Sine and cosine computed with integers alone, so that every platform gets
// the same bits that an exact computation rounded once would give.
#include <optional>

#include "picture/extended_bits.h"

namespace orvenit {

// sin(x) and cos(x) of a double x, rounded correctly (to nearest, ties to even) to a 64-bit significand.
// sin(±0) = ±0 and cos(±0) = 1 exactly. NaN and ±infinity give exponent 0x7FFF with
// significand 0xC000000000000000 and the sign clear (the bits of an x87 quiet NaN).
Ext80 exact_sin(double x);
Ext80 exact_cos(double x);

// One attempt with fixed-point numbers of the given width in 64-bit words
// (1 .. 12), for the tests: nothing when that width cannot tell the rounding.
// x finite and not zero.
std::optional<Ext80> exact_sine_attempt(double x, bool cosine, int words);

}  // namespace orvenit
