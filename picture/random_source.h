#pragma once
#include <cstdint>

namespace orvenit {

// The 64-bit linear congruential sequence behind nahodne: s <- s * M + 1
// (mod 2^64), starting at 1; each value is bits 32..62 of the new state.
class RandomSource {
public:
    static constexpr std::uint64_t multiplier = 0x0000015A00004E35ull;

    std::int32_t next() {
        state_ = state_ * multiplier + 1;
        ++count_;
        return static_cast<std::int32_t>((state_ >> 32) & 0x7FFFFFFFu);
    }
    // Moves on as if next() had been called n times, in log2(n) steps.
    void skip(std::uint64_t n);
    std::uint64_t state() const { return state_; }
    // How many values have been drawn since the start, modulo 2^64. The
    // sequence's period is 2^64, so the count alone fixes the state.
    std::uint64_t count() const { return count_; }
    // The sequence as it stands after n values.
    static RandomSource after(std::uint64_t n) {
        RandomSource z;
        z.skip(n);
        return z;
    }

private:
    std::uint64_t state_ = 1;
    std::uint64_t count_ = 0;
};

// The one sequence of the program; it is never reseeded.
RandomSource& program_random_source();

// A value in 0 .. abs(n) - 1 from the sequence; 0 for n = 0, without a draw.
std::int32_t nahodne(RandomSource& source, std::int32_t n);
std::int32_t nahodne(std::int32_t n);

}  // namespace orvenit
