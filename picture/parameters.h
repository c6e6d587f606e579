#pragma once
#include <array>
#include <cstdint>
#include <string_view>

namespace orvenit {

// The four growth parameters with their sliders' ranges, start values and
// captions: the one table the picture, the window and the renderer read.
struct Parameter {
    std::string_view name;  // the field's name, as the tools spell it
    std::int32_t min;
    std::int32_t max;
    std::int32_t initial;     // initial value and slider position
    std::string_view prefix;  // caption prefix
};

inline constexpr std::array<Parameter, 4> parameters{{
    {"vyska", 1, 28, 10, "Výška: "},
    {"linearita", -20, 20, 5, "Linearita: "},
    {"dlzka", -50, 100, 2, "Dĺžka linearity: "},
    {"sub", -140, 180, 0, "Sub-linearita: "},
}};

// The four values, in the order of parameters: vyska, linearita, dlzka, sub.
using Values = std::array<std::int32_t, parameters.size()>;

inline constexpr Values initial_values{parameters[0].initial, parameters[1].initial, parameters[2].initial,
                                       parameters[3].initial};

}  // namespace orvenit
