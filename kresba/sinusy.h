#pragma once
// The plants take the same few sines again and again, within one picture and
// from one picture to the next; each is computed once and remembered. The
// values are exactly those computed on the spot.
#include <cstdint>
#include <vector>

#include "cisla.h"

// Remembered values, all allocated up front so that no redraw allocates.
class Pamat {
public:
    explicit Pamat(std::size_t velkost) : hodnoty_(velkost), zname_(velkost) {}
    template <typename Vypocet>
    Extended hodnota(std::size_t index, Vypocet vypocet) {
        if (!zname_[index]) {
            hodnoty_[index] = vypocet();
            zname_[index] = 1;
        }
        return hodnoty_[index];
    }

private:
    std::vector<Extended> hodnoty_;
    std::vector<std::uint8_t> zname_;
};

// sin(m * stupen) for a whole number m.
class SinusyStupna {
public:
    Extended operator()(std::int32_t m);

private:
    // Every m the sliders can reach: D * j, i * S, (H - i) * S, r * H.
    static constexpr std::int32_t od = -140 * 28;
    static constexpr std::int32_t po = 2800 * 28;
    Pamat pamat_{std::size_t(po - od + 1)};
};

// The wave stem's sine, sin(cos(j) * (D * stupen)), for segment heights j and
// angles D.
class VlnaStonky {
public:
    Extended operator()(std::int32_t j, std::int32_t D);

private:
    static constexpr std::int32_t j_po = 28;
    static constexpr std::int32_t D_od = -50, D_po = 100;
    static constexpr std::size_t sirka = std::size_t(D_po - D_od + 1);
    Pamat pamat_{std::size_t(j_po + 1) * sirka};
};
