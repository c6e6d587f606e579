#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "picture/construction.h"
#include "picture/parameters.h"
#include "picture/recipe.h"
#include "picture/recipe_in_file.h"

// What orvenit-render is told on its command line. Each option is one entry
// of a table in render_options.cpp (its names, its value, its help line, what
// it sets); the parser and --help are both made from it.
namespace orvenit {

enum class OutputFormat { png, svg, gif };

struct RenderOptions {
    // One redraw after the first picture, in the order given.
    struct Step {
        enum Kind { move, again } kind;
        std::size_t parameter = 0;  // for a move: index into the parameter table
        std::int32_t value = 0;
    };
    // A slider moved from `from` to `to`, `step` at a time; one frame a value.
    using Sweep = orvenit::Sweep;

    orvenit::Values start = orvenit::initial_values;  // the first picture's values
    std::uint64_t skip = 0;
    std::optional<orvenit::Recipe> recipe;  // instead of start and skip
    std::optional<std::string> from;        // a file whose recipe is the first picture (read before drawing)
    std::optional<std::string> check;       // a file to check against its recipe, instead of drawing
    std::int64_t size_um = 0;               // of an SVG; 0: the picture at 96 pixels per inch
    std::vector<Step> steps;
    std::optional<Sweep> sweep;
    // The next N variations after the picture, each the picture that many
    // --agains give: one frame each, captioned with its number.
    std::optional<int> variations;
    // The last picture's construction: a frame after every step, segment or plant.
    std::optional<orvenit::GrowthFrames> growth;
    std::optional<std::string> output;
    OutputFormat format = OutputFormat::png;
    bool format_given = false;  // by --format, not by the extension
    int scale = 1;
    int columns = 0;    // of a contact sheet; 0: as many as look square
    int delay_cs = 10;  // of a GIF frame, in hundredths of a second (GIF's own unit)
    bool lines = false;
    bool explain = false;  // print each step of the last picture's construction
    bool print_recipe = false;
    bool quiet = false;  // no progress line on a terminal
    bool help = false;
    bool version = false;

    // A sweep, variations or a construction: several frames.
    bool makes_frames() const { return sweep.has_value() || variations.has_value() || growth.has_value(); }
    // An animation when written as a GIF.
    bool animates() const { return sweep.has_value() || growth.has_value(); }
};

struct ParsedOptions {
    std::optional<RenderOptions> options;
    std::string error;  // one line naming the option and what it accepts
};

// The limits the options accept, beside the parameters' own
// (picture/parameters.h); --help prints them from here.
inline constexpr int largest_scale = 16;
inline constexpr int most_columns = 64;
inline constexpr int delay_step_ms = 10;                        // a GIF's hundredth of a second
inline constexpr int longest_delay_ms = 65535 * delay_step_ms;  // a GIF delay is 16 bits
inline constexpr std::int32_t default_sweep_step = 1;

// The values of the last picture the options draw, before any sweep.
orvenit::Values last_values(const RenderOptions& options);

ParsedOptions parse_render_options(const std::vector<std::string>& args);

// What `orvenit-render --help` prints.
std::string render_usage();

}  // namespace orvenit
