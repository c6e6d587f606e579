#pragma once
#include <cstdint>
#include <optional>

namespace platform {

// The pixels Canvas::line_to draws from (x1, y1) towards (x2, y2) are its
// steps t = 0 .. steps - 1 along the major axis (the longer of the two; x
// when they are equal): the major coordinate moves one pixel a step and the
// minor one is minor0 + t * dminor / steps rounded half up. A bitmap clips
// them to a run of consecutive steps, first .. last, since both coordinates
// move one way only; this gives that run, for anyone who must draw the same
// line elsewhere (the SVG for pen plotters) and stop where its pixels stop.
struct LineSteps {
    std::int64_t steps;  // all the line's steps, drawn or not
    std::int64_t first;  // the first step inside the bitmap
    std::int64_t last;   // the last step inside it
};

// None when the line draws no pixel inside a width x height bitmap.
std::optional<LineSteps> visible_steps(int x1, int y1, int x2, int y2, int width, int height);

// The point of step t on the line from (x1, y1) to (x2, y2) with the given
// number of steps, as a fraction over steps: x = x_num / steps, y = y_num / steps.
struct StepPoint {
    std::int64_t x_num;
    std::int64_t y_num;
};
StepPoint step_point(int x1, int y1, int x2, int y2, std::int64_t steps, std::int64_t t);

}  // namespace platform
