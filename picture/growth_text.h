#pragma once
// What a step of a picture's construction is, in words and numbers:
//
//   Rastl.3 · článok 4 z 10 · prvá vetva: (0, 21) → (3, 28)
//   r1 = nahodne(8) = 4; T1 = 3,4878236872…; x = 3,4878236872… → 3; y = 28 → 28
//
// Every value a rule used is printed exactly to 21 significant digits, cut
// toward zero, so the digits before the separator are the coordinate drawn.
#include <string>

#include "picture/drawing_step.h"
#include "picture/number_rules.h"

namespace orvenit {

struct StepText {
    std::string what;     // the step: the plant, segment i of H, the part and its end points
    std::string numbers;  // the values its rule used; empty for the scene
};

StepText step_text(const DrawingStep& step);
// Both on one line, as --explain prints them.
std::string step_line(const DrawingStep& step);

// value to 21 significant digits, cut toward zero, trailing zeros left out,
// with the given decimal separator and minus sign ("−0,5", "16,9999…").
std::string exact_decimal(Extended value, char separator = '.', std::string_view minus = "-");

}  // namespace orvenit
