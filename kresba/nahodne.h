#pragma once
#include <cstdint>

// The 64-bit linear congruential sequence behind nahodne: s <- s * M + 1
// (mod 2^64), starting at 1; each value is bits 32..62 of the new state.
class NahodnyZdroj {
public:
    static constexpr std::uint64_t nasobitel = 0x0000015A00004E35ull;

    std::int32_t dalsie() {
        stav_ = stav_ * nasobitel + 1;
        ++pocet_;
        return static_cast<std::int32_t>((stav_ >> 32) & 0x7FFFFFFFu);
    }
    // Moves on as if dalsie() had been called n times, in log2(n) steps.
    void preskoc(std::uint64_t n);
    std::uint64_t stav() const { return stav_; }
    // How many values have been drawn since the start, modulo 2^64. The
    // sequence's period is 2^64, so the count alone fixes the state.
    std::uint64_t pocet() const { return pocet_; }
    // The sequence as it stands after n values.
    static NahodnyZdroj po(std::uint64_t n) {
        NahodnyZdroj z;
        z.preskoc(n);
        return z;
    }

private:
    std::uint64_t stav_ = 1;
    std::uint64_t pocet_ = 0;
};

// The one sequence of the program; it is never reseeded.
NahodnyZdroj& programovy_zdroj();

// A value in 0 .. abs(n) - 1 from the sequence; 0 for n = 0, without a draw.
std::int32_t nahodne(NahodnyZdroj& zdroj, std::int32_t n);
std::int32_t nahodne(std::int32_t n);
