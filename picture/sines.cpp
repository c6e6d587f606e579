/*
 * Works out at compile time which angles past the near range some product r * H can reach, and
 * fills the sine caches on first use. The bit set tells which far angles have a place, and the
 * ranks turn a set bit into a dense index after the near ones. Each remember writes the value
 * before marking its flag, since lookups read a place once its flag is set.
 */
#include "picture/sines.h"

#include <new>
#include <type_traits>

namespace orvenit {

// Values are written into raw places and never destroyed one by one.
static_assert(std::is_trivially_copyable_v<Extended> && std::is_trivially_destructible_v<Extended>);

ValueStore::ValueStore(std::size_t n)
    : slots_(static_cast<Extended*>(::operator new(n * sizeof(Extended), std::align_val_t(alignof(Extended)))),
             Deallocate{}) {}

// Must pass the same alignment as the constructor's aligned operator new.
void ValueStore::Deallocate::operator()(Extended* p) const {
    ::operator delete(p, std::align_val_t(alignof(Extended)));
}

void ValueStore::write(std::size_t i, Extended v) { ::new (slots_.get() + i) Extended(v); }

namespace {

using PossibleBits = DegreeSines::PossibleBits;
using Ranks = DegreeSines::Ranks;

// The far angles: r * H beyond the near ones.
constexpr PossibleBits find_possible() {
    PossibleBits possible{};
    for (std::int32_t H = 1; H <= DegreeSines::H_max; ++H)
        for (std::int32_t r = 0; r < H * DegreeSines::D_abs; ++r) {
            // Bit 0 stands for near_last + 1, so j = 70 lands in word 1, bit 6.
            const std::int64_t j = std::int64_t(r) * H - (std::int64_t(DegreeSines::near_last) + 1);
            // Different r and H can give the same product; the OR counts it once.
            if (j >= 0) possible[std::size_t(j / 64)] |= std::uint64_t(1) << (j % 64);
        }
    return possible;
}

constexpr Ranks find_ranks(const PossibleBits& possible) {
    Ranks ranks{};
    std::size_t bits_before = 0;
    for (std::size_t w = 0; w < possible.size(); ++w) {
        // Words with 3, 2 and 4 bits set get ranks 0, 3 and 5.
        ranks[w] = std::uint16_t(bits_before);
        for (std::uint64_t s = possible[w]; s; s &= s - 1) ++bits_before;
    }
    return ranks;
}

constexpr std::size_t find_count(const PossibleBits& possible) {
    std::size_t n = 0;
    for (std::uint64_t s : possible)
        for (; s; s &= s - 1) ++n;
    return n;
}

constexpr PossibleBits possible = find_possible();
constexpr std::size_t count = std::size_t(DegreeSines::near_count) + find_count(possible);
static_assert(count <= DegreeSines::max_count, "the remembered sines no longer fit their bit set");

}  // namespace

constinit const PossibleBits DegreeSines::possible_ = possible;
constinit const Ranks DegreeSines::ranks_ = find_ranks(possible);
// Qualified, because a plain count here would name the member being initialized.
constinit const std::size_t DegreeSines::count = orvenit::count;

Extended DegreeSines::compute(std::int32_t m) { return sin_ext(Extended(m) * stupen); }

void DegreeSines::remember(std::int32_t m, std::size_t k) {
    values_.write(k, compute(m));
    known_.mark(k);
}

Extended StemWave::compute(std::int32_t j, std::int32_t D) {
    // cos(j), with j converted exactly; D * stupen is exact and the product is
    // rounded to double as the sine's argument.
    return sin_ext(cos_ext(Extended(j)) * (Extended(D) * stupen));
}

void StemWave::remember(std::int32_t j, std::int32_t D, std::size_t k) {
    values_.write(k, compute(j, D));
    known_.mark(k);
}

}  // namespace orvenit
