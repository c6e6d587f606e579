/*
 * Works out whole magnifications from the layout's scaled boxes. The frame's box sets the upper
 * bound, and picture_place falls back to that same box, so a picture within the bound fits where
 * it is put unless the frame is too small even for magnification 1.
 */
#include "Unit1/form/magnification.h"

#include <algorithm>

#include "picture/logo.h"
#include "picture/picture.h"

namespace form {

namespace {
// How many whole pictures fit into a box each way (at least 1).
int whole_fit(const Box& box) { return std::max(1, std::min(box.width, box.height) / orvenit::Picture::side); }
}  // namespace

// The division rounds down, so a picture that would fit only in part does not count.
int largest_magnification(const Scale& scale) { return whole_fit(scaled(scale, bevel_box)); }

int start_magnification(const Scale& scale) { return largest_magnification(scale); }

int logo_magnification(const Scale& scale) {
    const Box box = scaled(scale, logo_box);
    return std::max(1, std::min(box.width, box.height) / orvenit::logo_side);
}

int shown_magnification(const Scale& scale, int remembered) {
    // Negative values count as no choice too, so the result is at least 1.
    if (remembered <= 0) return start_magnification(scale);
    return std::min(remembered, largest_magnification(scale));
}

Box picture_place(const Scale& scale, int magnification) {
    const Box own = scaled(scale, picture_box);
    const int side = orvenit::Picture::side * magnification;
    return side <= own.width && side <= own.height ? own : scaled(scale, bevel_box);
}

// Clamping also brings back a current value beyond the bound: from 5 with a largest of 3, both
// larger and smaller give 3. The way back to 1 ignores largest.
int stepped_magnification(int current, MagnificationStep step, int largest) {
    switch (step) {
        case MagnificationStep::larger: return std::clamp(current + 1, 1, std::max(1, largest));
        case MagnificationStep::smaller: return std::clamp(current - 1, 1, std::max(1, largest));
        case MagnificationStep::original: break;
    }
    return 1;
}

// Comparing the results covers every limit at once: larger at the largest, smaller at 1, and
// original when already at 1.
bool step_changes(int current, MagnificationStep step, int largest) {
    return stepped_magnification(current, step, largest) != current;
}

std::string magnification_text(int magnification) { return "×" + std::to_string(magnification); }

}  // namespace form

namespace form {

std::optional<MagnificationStep> magnification_step(Action action) {
    switch (action) {
        case Action::magnify_original: return MagnificationStep::original;
        case Action::magnify_larger: return MagnificationStep::larger;
        case Action::magnify_smaller: return MagnificationStep::smaller;
        default: return std::nullopt;
    }
}

}  // namespace form
