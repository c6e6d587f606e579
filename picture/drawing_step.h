#pragma once
// One drawing of a redraw, as the redraw makes it: the clearing rectangle,
// the ground line, a guide line, a plant line or a caption, with the values a
// plant line's rule used. What the construction of a picture is made of.
#include <cstdint>

#include "picture/number_rules.h"
#include "raster/color.h"

namespace orvenit {

enum class StepPart { clearing, ground, guide, stem, first_branch, second_branch, caption };

// What a plant line's rule used, as the number rules formed it, before any
// truncation: the coordinate drawn is the truncation of each.
struct RuleValues {
    Extended foot = 0;   // P(i): the foot's x, the start of all three lines of the segment
    Extended top = 0;    // P(n): the stem segment's top; the wave plants' and rastlina4's branch bases start from it
    Extended base = 0;   // a branch's base (T1, T2, U1 or U2), held as a double
    Extended tip_x = 0;  // a branch's end point
    Extended tip_y = 0;
    bool draws = false;      // the plant takes its branch bases from the random sequence
    std::int32_t bound = 0;  // what nahodne was asked: n * D (0: no value drawn)
    std::int32_t drawn = 0;  // its answer
};

struct DrawingStep {
    StepPart part = StepPart::clearing;
    int item = 0;  // of a plant line, guide line or caption: the plant, 0 ("Rastl.1") .. 4 ("Strom 1")
    std::int32_t segment = 0, height = 0;  // of a plant line: segment i of H
    // A plant line in plant coordinates, as ciara is given it; the rest in
    // picture coordinates (the clearing rectangle: its corners; a caption:
    // its top-left corner, twice).
    std::int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    platform::Color color{};  // the pen's (the caption: the text's)
    RuleValues values;        // of a plant line
};

inline bool is_plant_line(StepPart part) {
    return part == StepPart::stem || part == StepPart::first_branch || part == StepPart::second_branch;
}

}  // namespace orvenit
