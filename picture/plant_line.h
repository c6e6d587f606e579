#pragma once
// One plant line as a generator drew it, kept after the drawing: the
// renderer's --lines, the SVG and the tests all keep lines this way.
#include <cstdint>
#include <string>

namespace orvenit {

struct PlantLine {
    std::string generator;  // "rastlina1" … "strom1"
    std::int32_t x1, y1, x2, y2;
    bool operator==(const PlantLine&) const = default;
};

}  // namespace orvenit
