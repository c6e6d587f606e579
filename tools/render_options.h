#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "picture/parameters.h"
#include "picture/recipe.h"

enum class OutputFormat { png, svg, gif };

struct RenderOptions {
    // One redraw after the first picture, in the order given.
    struct Step {
        enum Kind { move, again } kind;
        std::size_t parameter = 0;  // for a move: index into the parameter table
        std::int32_t value = 0;
    };
    // A slider moved from `from` to `to`, `step` at a time; one frame a value.
    struct Sweep {
        std::size_t parameter;
        std::int32_t from, to, step;
    };

    orvenit::Values start = orvenit::initial_values;  // the first picture's values
    std::uint64_t skip = 0;
    std::optional<orvenit::Recipe> recipe;  // instead of start and skip
    std::vector<Step> steps;
    std::optional<Sweep> sweep;
    std::optional<std::string> output;
    OutputFormat format = OutputFormat::png;
    bool format_given = false;  // by --format, not by the extension
    int scale = 1;
    int columns = 0;    // of a contact sheet; 0: as many as look square
    int delay_cs = 10;  // of a GIF frame, in hundredths of a second
    bool lines = false;
    bool print_recipe = false;
    bool quiet = false;  // no progress line on a terminal
    bool help = false;
    bool version = false;
};

struct ParsedOptions {
    std::optional<RenderOptions> options;
    std::string error;  // one line naming the option and what it accepts
};

ParsedOptions parse_render_options(const std::vector<std::string>& args);

extern const char* const render_usage;
