/*
 * Keeps sines in tables allocated on first use: each operator turns its arguments into an index,
 * and zapamataj computes an entry when it is first asked for. Arguments outside a table's range
 * are computed every time.
 */
#include "sinusy.h"

#include <limits>

namespace {

constexpr Extended nezname = std::numeric_limits<Extended>::quiet_NaN();

Extended zapamataj(std::vector<Extended>& hodnoty, std::size_t velkost, std::size_t index, auto vypocet) {
    if (hodnoty.empty()) hodnoty.assign(velkost, nezname);
    Extended& h = hodnoty[index];
    // Only NaN differs from itself, so this finds entries not yet computed.
    if (h != h) h = vypocet();
    return h;
}

}  // namespace

Extended SinusyStupna::operator()(std::int32_t m) {
    const auto vypocet = [m] { return sin_ext(Extended(m) * stupen); };
    if (m < od || m > po) return vypocet();
    return zapamataj(hodnoty_, std::size_t(po - od + 1), std::size_t(m - od), vypocet);
}

Extended VlnaStonky::operator()(std::int32_t j, std::int32_t D) {
    // cos(j), with j converted exactly; D * stupen is exact and the product is
    // rounded to double as the sine's argument.
    const auto vypocet = [j, D] { return sin_ext(cos_ext(Extended(j)) * (Extended(D) * stupen)); };
    if (j < 0 || j > j_po || D < D_od || D > D_po) return vypocet();
    const std::size_t sirka = std::size_t(D_po - D_od + 1);
    // One row of 151 angles per j: j = 2, D = -49 gives 2 * 151 + 1 = 303.
    return zapamataj(hodnoty_, std::size_t(j_po + 1) * sirka, std::size_t(j) * sirka + std::size_t(D - D_od),
                     vypocet);
}
