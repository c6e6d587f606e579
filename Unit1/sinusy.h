#pragma once
// The plants take the same few sines again and again, within one picture and
// from one picture to the next; each is computed once and remembered. The
// values are exactly those computed on the spot.
#include <cstdint>
#include <vector>

#include "cisla.h"

// sin(m * stupen) for a whole number m.
class SinusyStupna {
public:
    Extended operator()(std::int32_t m);

private:
    // Every m the sliders can reach: D * j, i * S, (H - i) * S, r * H.
    static constexpr std::int32_t od = -140 * 28;
    static constexpr std::int32_t po = 2800 * 28;
    std::vector<Extended> hodnoty_;
};

// The wave stem's sine, sin(cos(j) * (D * stupen)), for segment heights j and
// angles D.
class VlnaStonky {
public:
    Extended operator()(std::int32_t j, std::int32_t D);

private:
    static constexpr std::int32_t j_po = 28;
    static constexpr std::int32_t D_od = -50, D_po = 100;
    std::vector<Extended> hodnoty_;
};
