#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "tools/render_options.h"

namespace orvenit {

// What -o will write, worked out from the options before anything is drawn,
// so that a size no format can hold is refused before any work.
struct OutputPlan {
    enum class Kind { picture, contact_sheet, animation, drawing };
    Kind kind = Kind::picture;
    int frames = 1;                       // pictures in it: 1, one for each value of the sweep, or the variations
    int columns = 1;                      // of a contact sheet
    std::uint64_t width = 0, height = 0;  // in pixels as written, magnified; 0 for a drawing
    std::uint64_t memory = 0;             // bytes held at once while it is made, about

    // What it is, for a message: "a 76160x82208 contact sheet".
    std::string description() const;
    // The memory as a message gives it: "about 19.8 MiB at a time".
    std::string memory_text() const;
};

struct PlannedOutput {
    std::optional<OutputPlan> plan;
    std::string error;  // one line naming the size and the limit it is beyond
};

// For options with an output.
PlannedOutput plan_output(const RenderOptions& options);

// The frames of a sweep: one for each value from A to B, STEP apart.
int sweep_frame_count(const RenderOptions::Sweep& sweep);

}  // namespace orvenit
