#include "sinusy.h"

Extended SinusyStupna::operator()(std::int32_t m) {
    const auto vypocet = [m] { return sin_ext(Extended(m) * stupen); };
    if (m < od || m > po) return vypocet();
    return pamat_.hodnota(std::size_t(m - od), vypocet);
}

Extended VlnaStonky::operator()(std::int32_t j, std::int32_t D) {
    // cos(j), with j converted exactly; D * stupen is exact and the product is
    // rounded to double as the sine's argument.
    const auto vypocet = [j, D] { return sin_ext(cos_ext(Extended(j)) * (Extended(D) * stupen)); };
    if (j < 0 || j > j_po || D < D_od || D > D_po) return vypocet();
    return pamat_.hodnota(std::size_t(j) * sirka + std::size_t(D - D_od), vypocet);
}
