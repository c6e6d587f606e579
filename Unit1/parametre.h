#pragma once
#include <array>
#include <cstdint>
#include <string_view>

#include "kresba.h"

// The four growth parameters with their sliders' ranges and captions.
struct Parameter {
    std::string_view meno;       // the field's name, as the tools spell it
    std::int32_t Kresba::*pole;  // the field
    std::int32_t min;
    std::int32_t max;
    std::int32_t pociatok;       // initial value and slider position
    std::string_view predpona;   // caption prefix
};

inline constexpr std::array<Parameter, 4> parametre{{
    {"vyska", &Kresba::vyska, 1, 28, 10, "Výška: "},
    {"linearita", &Kresba::linearita, -20, 20, 5, "Linearita: "},
    {"dlzka", &Kresba::dlzka, -50, 100, 2, "Dĺžka linearity: "},
    {"sub", &Kresba::sub, -140, 180, 0, "Sub-linearita: "},
}};
