/*
 * Computes the sines and fills the stores behind the lookups. A lookup finds the place k, and if
 * its bit in zname_ is clear, zapamataj computes the value, writes it and marks it. Far angles are
 * sparse, so tables built at compile time map them to consecutive places after the near ones.
 */
#include "sinusy.h"

#include <new>
#include <type_traits>

// Values are written into raw places and never destroyed one by one.
static_assert(std::is_trivially_copyable_v<Extended> && std::is_trivially_destructible_v<Extended>);

Hodnoty::Hodnoty(std::size_t n)
    : miesta_(static_cast<Extended*>(::operator new(n * sizeof(Extended), std::align_val_t(alignof(Extended)))),
              Uvolni{}) {}

// Aligned new needs the delete that takes the same alignment.
void Hodnoty::Uvolni::operator()(Extended* p) const { ::operator delete(p, std::align_val_t(alignof(Extended))); }

void Hodnoty::zapis(std::size_t i, Extended v) { ::new (miesta_.get() + i) Extended(v); }

namespace {

using Mozne = SinusyStupna::Mozne;
using Poradie = SinusyStupna::Poradie;

// The far angles: r * H beyond the near ones.
constexpr Mozne zisti_mozne() {
    Mozne mozne{};
    for (std::int32_t H = 1; H <= SinusyStupna::H_po; ++H)
        for (std::int32_t r = 0; r < H * SinusyStupna::D_abs; ++r) {
            // Must equal the j in SinusyStupna::operator(): 0 is the first angle past blizke_po,
            // and j = 70 is bit 6 of word 1.
            const std::int64_t j = std::int64_t(r) * H - (std::int64_t(SinusyStupna::blizke_po) + 1);
            if (j >= 0) mozne[std::size_t(j / 64)] |= std::uint64_t(1) << (j % 64);
        }
    return mozne;
}

// Words holding 3, 0 and 5 bits give 0, 3 and 3, so the second angle of the third word gets place
// blizke + 3 + 1.
constexpr Poradie zisti_poradie(const Mozne& mozne) {
    Poradie poradie{};
    std::size_t pred = 0;
    for (std::size_t w = 0; w < mozne.size(); ++w) {
        poradie[w] = std::uint16_t(pred);
        for (std::uint64_t s = mozne[w]; s; s &= s - 1) ++pred;
    }
    return poradie;
}

constexpr std::size_t zisti_pocet(const Mozne& mozne) {
    std::size_t n = 0;
    for (std::uint64_t s : mozne)
        for (; s; s &= s - 1) ++n;
    return n;
}

constexpr Mozne mozne = zisti_mozne();
constexpr std::size_t pocet = std::size_t(SinusyStupna::blizke) + zisti_pocet(mozne);
static_assert(pocet <= SinusyStupna::pocet_najviac, "the remembered sines no longer fit their bit set");

}  // namespace

constinit const Mozne SinusyStupna::mozne_ = mozne;
constinit const Poradie SinusyStupna::poradie_ = zisti_poradie(mozne);
// Unqualified, pocet would name the member itself here.
constinit const std::size_t SinusyStupna::pocet = ::pocet;

Extended SinusyStupna::vypocitaj(std::int32_t m) { return sin_ext(Extended(m) * stupen); }

void SinusyStupna::zapamataj(std::int32_t m, std::size_t k) {
    hodnoty_.zapis(k, vypocitaj(m));
    // Marked only after the write, since a set bit lets the lookup read the place.
    zname_.oznac(k);
}

// Also serves arguments outside the table, so both paths give the same value.
Extended VlnaStonky::vypocitaj(std::int32_t j, std::int32_t D) {
    // cos(j), with j converted exactly; D * stupen is exact and the product is
    // rounded to double as the sine's argument.
    return sin_ext(cos_ext(Extended(j)) * (Extended(D) * stupen));
}

void VlnaStonky::zapamataj(std::int32_t j, std::int32_t D, std::size_t k) {
    hodnoty_.zapis(k, vypocitaj(j, D));
    zname_.oznac(k);
}
