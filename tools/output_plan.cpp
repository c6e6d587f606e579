/*
 * Settles, before anything is drawn, what kind of output the options lead to, its frame count, its
 * magnified size and an estimate of the memory held at once. The frame count comes first because a
 * contact sheet's grid depends on it, then the format decides kind and size, and last the format's
 * limit on a side can turn the plan into an error. The two text methods word a plan for messages.
 */
#include "tools/output_plan.h"

#include <cmath>
#include <cstdio>

#include "picture/picture.h"
#include "raster/gif_encoder.h"
#include "raster/png_encoder.h"
#include "tools/contact_sheet.h"

namespace orvenit {

namespace {

std::string size_text(std::uint64_t width, std::uint64_t height) {
    return std::to_string(width) + "x" + std::to_string(height);
}

// libpng's rows: the one given, the one before, the filtered candidates.
constexpr std::uint64_t png_row_copies = 6;
// zlib's window and tables, libpng's and giflib's own state, the output's buffer.
constexpr std::uint64_t encoder_state = 512 * 1024;
constexpr std::uint64_t picture_bytes = std::uint64_t(Picture::side) * Picture::side * sizeof(platform::Color);

}  // namespace

int sweep_frame_count(const RenderOptions::Sweep& s) {
    // The start counts as a frame, then each whole step: 0 to 10 by 3 gives 10 / 3 + 1 = 4. The
    // step must not be zero; the 64-bit difference keeps distant ends from overflowing.
    return int((std::abs(std::int64_t(s.to) - s.from)) / s.step) + 1;
}

std::string OutputPlan::description() const {
    switch (kind) {
        case Kind::picture: return "a " + size_text(width, height) + " picture";
        case Kind::contact_sheet: return "a " + size_text(width, height) + " contact sheet";
        case Kind::animation:
            return "a " + std::to_string(frames) + "-frame " + size_text(width, height) + " animation";
        case Kind::drawing: break;
    }
    return "an SVG drawing";
}

std::string OutputPlan::memory_text() const {
    char text[64];
    std::snprintf(text, sizeof text, "about %.1f MiB at a time", double(memory) / (1024.0 * 1024.0));
    return text;
}

PlannedOutput plan_output(const RenderOptions& o) {
    OutputPlan plan;
    const std::uint64_t scale = std::uint64_t(o.scale);
    plan.frames = o.sweep ? sweep_frame_count(*o.sweep) : o.variations.value_or(1);
    if (o.growth) plan.frames = int(growth_frame_count(*o.growth, last_values(o)[0]));
    plan.width = Picture::side * scale;
    plan.height = Picture::side * scale;
    plan.memory = picture_bytes + encoder_state;
    std::uint64_t largest = platform::png_largest_side;
    const char* format = "PNG";
    switch (o.format) {
        case OutputFormat::svg:
            plan.kind = OutputPlan::Kind::drawing;
            // A drawing has no pixel size, so it returns before the limit check.
            plan.width = plan.height = 0;
            return {plan, {}};
        case OutputFormat::gif:
            plan.kind = o.animates() ? OutputPlan::Kind::animation : OutputPlan::Kind::picture;
            plan.memory += plan.width;  // a magnified row of indices
            largest = platform::gif_largest_side;
            format = "GIF";
            break;
        case OutputFormat::png:
            if (o.makes_frames()) {
                plan.kind = OutputPlan::Kind::contact_sheet;
                // Without a given count the grid is near square: 10 frames give 4 columns, as the
                // root 3.16 is rounded up.
                plan.columns = o.columns ? o.columns : std::max(1, int(std::ceil(std::sqrt(double(plan.frames)))));
                const ContactSheet sheet(plan.frames, plan.columns, Picture::side, Picture::side);
                plan.width = std::uint64_t(sheet.width()) * scale;
                plan.height = std::uint64_t(sheet.height()) * scale;
                // One band is held unmagnified, so neither the scale nor the number of rows of
                // cells adds to this part.
                plan.memory += std::uint64_t(sheet.width()) * std::uint64_t(sheet.band_height()) *
                               sizeof(platform::Color);
            }
            // Rows of two bits a pixel, the picture's four colours; and a
            // byte a pixel of indices before magnification.
            plan.memory += png_row_copies * ((plan.width * 2 + 7) / 8) + plan.width / scale;
            break;
    }
    // A side equal to the limit still passes. Kind and size must be set by now, because the
    // message takes them from description().
    if (plan.width > largest || plan.height > largest)
        return {std::nullopt, "--scale " + std::to_string(o.scale) + " would make " + plan.description() + ", beyond " +
                                  format + "'s limit of " + std::to_string(largest) + " rows and columns"};
    return {plan, {}};
}

}  // namespace orvenit
