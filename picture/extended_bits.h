#pragma once
// The bits of a number in the x87 extended format, whatever type carries it:
// a sign, a 15-bit biased exponent (bias 16383) and a 64-bit significand with
// its integer bit explicit. Zero is all zeros (with the sign).
#include <cstdint>

namespace orvenit {

struct Ext80 {
    bool negative = false;       // sign
    std::uint16_t exponent = 0;  // biased, 0 .. 0x7FFE for finite values
    std::uint64_t mantissa = 0;  // 1.xxx with the top bit set, or 0 for zero

    bool operator==(const Ext80&) const = default;
};

}  // namespace orvenit
