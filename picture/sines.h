#pragma once
// The plants take the same few sines again and again, within one picture and
// from one picture to the next; each is computed once, when first asked for,
// and remembered. The values are exactly those computed on the spot.
#include <array>
#include <cstdint>
#include <memory>

#include "picture/number_rules.h"
#include "picture/parameters.h"

namespace orvenit {

// Places for n values, left unwritten until a value is remembered: the store
// costs nothing until it is used, and then only the pages it uses.
class ValueStore {
public:
    explicit ValueStore(std::size_t n);
    Extended operator[](std::size_t i) const { return slots_.get()[i]; }
    void write(std::size_t i, Extended v);

private:
    struct Deallocate {
        void operator()(Extended* p) const;
    };
    std::unique_ptr<Extended, Deallocate> slots_;
};

// Which of n values are remembered.
template <std::size_t n>
class KnownFlags {
public:
    bool operator[](std::size_t i) const { return (words_[i / 64] >> (i % 64)) & 1; }
    void mark(std::size_t i) { words_[i / 64] |= std::uint64_t(1) << (i % 64); }

private:
    std::array<std::uint64_t, (n + 63) / 64> words_{};
};

// sin(m * stupen) for a whole number m.
class DegreeSines {
public:
    DegreeSines() : values_(count) {}
    Extended operator()(std::int32_t m) {
        std::size_t k;
        const std::int64_t i = std::int64_t(m) - first_angle;
        if (i >= 0 && i < near_count) {
            // Most sines a picture takes lie here, and more than half the
            // angles here are possible ones: a place for each.
            k = std::size_t(i);
        } else {
            // Further out only r * H is possible, and not most angles: only
            // those have a place, one after another.
            const std::int64_t j = std::int64_t(m) - (first_angle + near_count);
            if (j < 0 || j >= far_count) return compute(m);
            const std::uint64_t word = possible_[std::size_t(j / 64)];
            const std::uint64_t bit = std::uint64_t(1) << (j % 64);
            if (!(word & bit)) return compute(m);
            k = std::size_t(near_count) + ranks_[std::size_t(j / 64)] + std::size_t(popcount(word & (bit - 1)));
        }
        if (!known_[k]) remember(m, k);
        return values_[k];
    }

    // The m the sliders can ask for: D * j and k * S for any segment j or k
    // (first_angle .. near_last), and r * H for a random r below n * |D|, n up to H
    // (up to last_angle).
    static constexpr std::int32_t H_max = parameters[0].max;
    static constexpr std::int32_t D_min = parameters[2].min, D_max = parameters[2].max;
    static constexpr std::int32_t S_min = parameters[3].min, S_max = parameters[3].max;
    static constexpr std::int32_t D_abs = D_max > -D_min ? D_max : -D_min;
    static constexpr std::int32_t first_angle = (D_min < S_min ? D_min : S_min) * H_max;
    static constexpr std::int32_t near_last = (D_max > S_max ? D_max : S_max) * H_max;
    static constexpr std::int32_t largest_random_angle = (D_abs * H_max - 1) * H_max;
    static constexpr std::int32_t last_angle = largest_random_angle > near_last ? largest_random_angle : near_last;
    static constexpr std::int64_t near_count = std::int64_t(near_last) - first_angle + 1;
    static constexpr std::int64_t far_count = std::int64_t(last_angle) - near_last;
    static constexpr std::size_t words = std::size_t(far_count + 63) / 64;
    using PossibleBits = std::array<std::uint64_t, words>;
    using Ranks = std::array<std::uint16_t, words>;
    static const std::size_t count;
    static constexpr std::size_t max_count = 1u << 16;

private:
    static Extended compute(std::int32_t m);
    void remember(std::int32_t m, std::size_t k);
    static int popcount(std::uint64_t x) {
        x -= (x >> 1) & 0x5555555555555555u;
        x = (x & 0x3333333333333333u) + ((x >> 2) & 0x3333333333333333u);
        x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0Fu;
        return int((x * 0x0101010101010101u) >> 56);
    }

    static const PossibleBits possible_;  // bit m - near_last - 1: m can be asked for
    static const Ranks ranks_;            // possible angles in the words before
    ValueStore values_;
    KnownFlags<max_count> known_;
};

// The wave stem's sine, sin(cos(j) * (D * stupen)), for segment heights j and
// angles D.
class StemWave {
public:
    StemWave() : values_(count) {}
    Extended operator()(std::int32_t j, std::int32_t D) {
        if (j < 0 || j > j_max || D < D_min || D > D_max) return compute(j, D);
        const std::size_t k = std::size_t(j) * width + std::size_t(D - D_min);
        if (!known_[k]) remember(j, D, k);
        return values_[k];
    }

private:
    static constexpr std::int32_t j_max = parameters[0].max;
    static constexpr std::int32_t D_min = parameters[2].min, D_max = parameters[2].max;
    static constexpr std::size_t width = std::size_t(D_max - D_min + 1);
    static constexpr std::size_t count = std::size_t(j_max + 1) * width;

    static Extended compute(std::int32_t j, std::int32_t D);
    void remember(std::int32_t j, std::int32_t D, std::size_t k);

    ValueStore values_;
    KnownFlags<count> known_;
};

}  // namespace orvenit
