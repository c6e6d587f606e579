#include "tools/render_options.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <limits>

#include "picture/parameters.h"
#include "picture/svg.h"
#include "platform/quote.h"
#include "platform/safe_file.h"

using namespace orvenit;

const char* const render_usage =
    "Usage: orvenit-render [OPTION]... (-o FILE | --lines | --print-recipe)\n"
    "Draws the Orvenit plant picture without a display, replaying what the window does.\n"
    "\n"
    "The first picture:\n"
    "  --vyska N           height, 1..28 (default 10)\n"
    "  --linearita N       linearity, -20..20 (default 5)\n"
    "  --dlzka N           linearity length, -50..100 (default 2)\n"
    "  --sub N             sub-linearity, -140..180 (default 0)\n"
    "  --skip N            random values drawn before it, 0..2^64-1 (default 0)\n"
    "  --recipe R          the picture recipe R describes, instead of the five above\n"
    "Then, in the order given:\n"
    "  --move NAME=N       move slider NAME (vyska, linearita, dlzka, sub) to N and redraw,\n"
    "                      as the window does; a move to where it stands draws nothing\n"
    "  --again             redraw with the same values: a new variation\n"
    "  --sweep NAME=A..B[/STEP]\n"
    "                      move slider NAME to A, then STEP at a time (default 1) to B;\n"
    "                      every value is one frame of a contact sheet (.png) or a GIF\n"
    "Output:\n"
    "  -o, --output FILE   write the last picture (or the sweep) whole or not at all, once;\n"
    "                      the format follows the extension: .png, .svg, .gif;\n"
    "                      - (standard output), a device or a pipe get PNG unless --format\n"
    "  --format F          png, svg or gif, whatever the extension\n"
    "  --scale K           magnify PNG and GIF pictures K times, 1..16 (default 1); not SVG\n"
    "  --columns N         columns of a sweep's PNG contact sheet, 1..64\n"
    "  --delay MS          time each frame of a GIF sweep stays, 0..655350 ms in steps of 10\n"
    "                      (default 100)\n"
    "  --lines             print the last picture's plant lines: GENERATOR X1 Y1 X2 Y2\n"
    "  --print-recipe      print the last picture's recipe (after the lines)\n"
    "  --quiet             no progress line while a long job runs on a terminal\n"
    "  --help              show this help\n"
    "  --version           show the version\n"
    "--format, --scale, --columns, --delay and --size need -o, and an output they change.\n"
    "\n"
    "A file is written into a temporary file in its folder and renamed over FILE when\n"
    "whole; a symbolic link's final target is written, and the link stays. The new file\n"
    "keeps the old one's permissions, is parted from its other hard links and, unless\n"
    "root writes it, is the writer's own. A folder that may not be written in, or a\n"
    "sticky folder's rule, that would stop the rename is told before anything is drawn.\n"
    "\n"
    "Examples:\n"
    "  orvenit-render -o plants.png                      the first picture, as the window shows it\n"
    "  orvenit-render --vyska 28 --sub 90 --scale 3 -o tall.png\n"
    "  orvenit-render --move vyska=11 --move sub=-1 --lines\n"
    "  orvenit-render --recipe orv1.v20.l-7.d40.s90.r12345.f0 -o print.svg\n"
    "  orvenit-render --sweep sub=-140..180 --delay 50 -o film.gif\n"
    "  orvenit-render --from film.gif --move vyska=20 --size 180mm -o plot.svg\n"
    "  orvenit-render --check film.gif\n"
    "\n"
    "Exit status: 0 done; 1 an output could not be written (a full disk, a closed pipe,\n"
    "a refused file or folder), memory ran out, or --check found a difference; 2 a bad\n"
    "option, an option that cannot apply, an output larger than its format holds, or a\n"
    "--from or --check file that carries no recipe.\n"
    "See orvenit-render(1) for the recipe format and every option in full.\n";

namespace {

template <typename T>
std::optional<T> parse_integer(std::string_view text) {
    T value{};
    const char* first = text.data();
    const char* last = first + text.size();
    if (first == last) return std::nullopt;
    auto [end, ec] = std::from_chars(first, last, value);
    if (ec != std::errc() || end != last) return std::nullopt;
    return value;
}

std::string range_error(const std::string& option, std::int64_t min, std::int64_t max, const std::string& got) {
    return option + " expects an integer from " + std::to_string(min) + " to " + std::to_string(max) + ", got " +
           platform::quoted(got);
}

std::optional<std::int32_t> in_range(std::string_view text, std::int32_t min, std::int32_t max) {
    auto v = parse_integer<std::int32_t>(text);
    if (!v || *v < min || *v > max) return std::nullopt;
    return v;
}

std::optional<std::size_t> parameter_named(std::string_view name) {
    for (std::size_t p = 0; p < parameters.size(); ++p)
        if (parameters[p].name == name) return p;
    return std::nullopt;
}

std::optional<OutputFormat> format_named(std::string name) {
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    if (name == "png") return OutputFormat::png;
    if (name == "svg") return OutputFormat::svg;
    if (name == "gif") return OutputFormat::gif;
    return std::nullopt;
}

// NAME=A..B or NAME=A..B/STEP
std::optional<RenderOptions::Sweep> parse_sweep(std::string_view text, std::string& error) {
    const auto eq = text.find('=');
    const auto named = eq == std::string_view::npos ? std::nullopt : parameter_named(text.substr(0, eq));
    const auto dots = text.find("..");
    if (!named || dots == std::string_view::npos || dots < eq) {
        error = "--sweep expects NAME=A..B or NAME=A..B/STEP with NAME one of vyska, linearita, dlzka, sub, got " +
                platform::quoted(text);
        return std::nullopt;
    }
    const std::size_t p = named.value_or(0);
    const Parameter& par = parameters[p];
    const std::string_view a = text.substr(eq + 1, dots - eq - 1);
    std::string_view rest = text.substr(dots + 2), b = rest, step = "1";
    if (const auto slash = rest.find('/'); slash != std::string_view::npos) {
        b = rest.substr(0, slash);
        step = rest.substr(slash + 1);
    }
    const auto from = in_range(a, par.min, par.max), to = in_range(b, par.min, par.max);
    if (!from || !to) {
        error = range_error("--sweep " + std::string(par.name), par.min, par.max, std::string(from ? b : a));
        return std::nullopt;
    }
    const auto by = in_range(step, 1, par.max - par.min);
    if (!by) {
        error = range_error("--sweep " + std::string(par.name) + " step", 1, par.max - par.min, std::string(step));
        return std::nullopt;
    }
    return RenderOptions::Sweep{p, *from, *to, *by};
}

// The output as a message names it: "'film.gif' (a GIF animation)".
std::string output_named(const RenderOptions& o) {
    const std::string where = *o.output == "-" ? std::string("standard output") : platform::quoted(*o.output);
    switch (o.format) {
        case OutputFormat::svg: return where + " (an SVG drawing)";
        case OutputFormat::gif: return where + (o.sweep ? " (a GIF animation)" : " (a GIF picture)");
        case OutputFormat::png: break;
    }
    return where + (o.sweep ? " (a PNG contact sheet)" : " (a PNG picture)");
}

// An option given for an output it cannot change is refused rather than
// silently dropped: the user meant something by it.
std::string option_that_cannot_apply(const RenderOptions& o, const std::vector<std::string>& given) {
    const auto was_given = [&](const char* name) { return std::find(given.begin(), given.end(), name) != given.end(); };
    for (const char* name : {"--format", "--scale", "--delay", "--columns", "--size"})
        if (was_given(name) && !o.output) return std::string(name) + " applies to the output of -o, and there is none";
    if (!o.output) return {};
    if (was_given("--scale") && o.format == OutputFormat::svg)
        return "--scale applies to PNG and GIF only, not to " + output_named(o) + ", which is drawn at any size";
    if (was_given("--delay") && !(o.format == OutputFormat::gif && o.sweep))
        return "--delay applies to a GIF animation (of a --sweep) only, not to " + output_named(o);
    if (was_given("--size") && o.format != OutputFormat::svg)
        return "--size applies to SVG only, not to " + output_named(o) + ", which --scale magnifies";
    if (was_given("--columns") && o.format != OutputFormat::png)
        return "--columns applies to a PNG contact sheet only, not to " + output_named(o);
    return {};
}

std::optional<OutputFormat> format_of_path(const std::string& path) {
    const auto slash = path.find_last_of('/');
    const auto dot = path.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return std::nullopt;
    return format_named(path.substr(dot + 1));
}

}  // namespace

ParsedOptions parse_render_options(const std::vector<std::string>& args) {
    RenderOptions o;
    std::optional<std::string> start_option;  // the first of --vyska .. --skip given
    std::optional<OutputFormat> format;
    std::vector<std::string> given;   // the options that change how the output is written
    std::vector<std::string> others;  // every option but --check and --quiet

    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::optional<std::string> inline_value;
        if (name.rfind("--", 0) == 0) {
            if (auto eq = name.find('='); eq != std::string::npos) {
                inline_value = name.substr(eq + 1);
                name.resize(eq);
            }
        }
        const auto takes_value = [&]() -> std::optional<std::string> {
            if (inline_value) return inline_value;
            if (i + 1 < args.size()) return args[++i];
            return std::nullopt;
        };
        const auto flag = [&](bool& target) -> std::string {
            if (inline_value) return name + " takes no value";
            target = true;
            return {};
        };

        std::string error;
        if (name == "--help") {
            error = flag(o.help);
        } else if (name == "--version") {
            error = flag(o.version);
        } else if (name == "--lines") {
            error = flag(o.lines);
        } else if (name == "--print-recipe") {
            error = flag(o.print_recipe);
        } else if (name == "--quiet") {
            error = flag(o.quiet);
        } else if (name == "--again") {
            bool again = false;
            error = flag(again);
            o.steps.push_back({RenderOptions::Step::again});
        } else if (name == "-o" || name == "--output") {
            auto v = takes_value();
            if (!v || v->empty()) return {std::nullopt, name + " expects a file name"};
            if (o.output)
                return {std::nullopt, "-o is given twice, " + platform::quoted(*o.output) + " and " +
                                          platform::quoted(*v) + "; the renderer writes one output"};
            o.output = *v;
        } else if (name == "--format") {
            auto v = takes_value();
            format = v ? format_named(*v) : std::nullopt;
            if (!format)
                return {std::nullopt, "--format expects png, svg or gif, got " + platform::quoted(v.value_or(""))};
        } else if (name == "--scale") {
            auto v = takes_value();
            auto k = v ? in_range(*v, 1, 16) : std::nullopt;
            if (!k) return {std::nullopt, range_error(name, 1, 16, v.value_or(""))};
            o.scale = *k;
        } else if (name == "--columns") {
            auto v = takes_value();
            auto k = v ? in_range(*v, 1, 64) : std::nullopt;
            if (!k) return {std::nullopt, range_error(name, 1, 64, v.value_or(""))};
            o.columns = *k;
        } else if (name == "--delay") {
            auto v = takes_value();
            auto ms = v ? in_range(*v, 0, 655350) : std::nullopt;
            if (!ms || *ms % 10 != 0)
                return {std::nullopt, "--delay expects milliseconds from 0 to 655350 in steps of 10, got " +
                                          platform::quoted(v.value_or(""))};
            o.delay_cs = *ms / 10;
        } else if (name == "--recipe") {
            auto v = takes_value();
            const ParsedRecipe r = parse_recipe(v.value_or(""));
            if (!r.recipe) return {std::nullopt, "--recipe: " + english_message(*r.error)};
            o.recipe = r.recipe;
        } else if (name == "--from" || name == "--check") {
            auto v = takes_value();
            if (!v || v->empty()) return {std::nullopt, name + " expects a file name"};
            std::optional<std::string>& target = name == "--from" ? o.from : o.check;
            if (target) return {std::nullopt, name + " can be given once"};
            target = *v;
        } else if (name == "--size") {
            auto v = takes_value();
            const auto um = v ? parse_millimetres(*v) : std::nullopt;
            if (!um)
                return {std::nullopt, "--size expects a width in millimetres from 1mm to 10000mm, as 180mm, got " +
                                          platform::quoted(v.value_or(""))};
            o.size_um = *um;
        } else if (name == "--skip") {
            auto v = takes_value();
            auto n = v ? parse_integer<std::uint64_t>(*v) : std::nullopt;
            if (!n)
                return {std::nullopt, "--skip expects an integer from 0 to 18446744073709551615, got " +
                                          platform::quoted(v.value_or(""))};
            o.skip = *n;
            if (!start_option) start_option = name;
        } else if (name == "--move") {
            auto v = takes_value();
            const std::string text = v.value_or("");
            const auto eq = text.find('=');
            const auto p = eq == std::string::npos ? std::nullopt
                                                   : parameter_named(std::string_view(text).substr(0, eq));
            if (!p)
                return {std::nullopt, "--move expects NAME=N with NAME one of vyska, linearita, dlzka, sub, got " +
                                          platform::quoted(text)};
            auto n = in_range(std::string_view(text).substr(eq + 1), parameters[*p].min, parameters[*p].max);
            if (!n)
                return {std::nullopt, range_error("--move " + std::string(parameters[*p].name), parameters[*p].min,
                                                  parameters[*p].max, text.substr(eq + 1))};
            o.steps.push_back({RenderOptions::Step::move, *p, *n});
        } else if (name == "--sweep") {
            if (o.sweep) return {std::nullopt, "--sweep can be given once"};
            auto v = takes_value();
            o.sweep = parse_sweep(v.value_or(""), error);
        } else {
            const auto p = name.rfind("--", 0) == 0 ? parameter_named(std::string_view(name).substr(2)) : std::nullopt;
            if (!p) return {std::nullopt, "unknown option " + platform::quoted(args[i]) + " (see --help)"};
            auto v = takes_value();
            auto n = v ? in_range(*v, parameters[*p].min, parameters[*p].max) : std::nullopt;
            if (!n) return {std::nullopt, range_error(name, parameters[*p].min, parameters[*p].max, v.value_or(""))};
            o.start[*p] = *n;
            if (!start_option) start_option = name;
        }
        if (!error.empty()) return {std::nullopt, error};
        if (name == "--format" || name == "--scale" || name == "--delay" || name == "--columns" || name == "--size")
            given.push_back(name);
        if (name != "--check" && name != "--quiet") others.push_back(name);
        if (o.sweep && (name == "--move" || name == "--again"))
            return {std::nullopt, name + " must come before --sweep: the sweep is the last thing drawn"};
    }
    if (o.help || o.version) return {o, {}};

    if (o.check && !others.empty())
        return {std::nullopt, "--check checks a file against its own recipe; leave out " + others.front()};
    if (o.check) return {o, {}};
    if (o.recipe && start_option)
        return {std::nullopt, "--recipe describes the whole first picture; leave out " + *start_option};
    if (o.from && (o.recipe || start_option))
        return {std::nullopt, "--from starts from the picture its file carries; leave out " +
                                  (o.recipe ? std::string("--recipe") : *start_option)};
    if (!o.output && !o.lines && !o.print_recipe)
        return {std::nullopt, "nothing to do: give -o FILE, --lines or --print-recipe (see --help)"};
    if (o.output == "-" && (o.lines || o.print_recipe))
        return {std::nullopt, "-o - and --lines or --print-recipe would all write to standard output; give one"};
    if (o.output) {
        // Standard output, a device or a pipe has no extension: PNG unless told.
        const bool special = *o.output == "-" || platform::names_existing_non_file(*o.output);
        const auto by_name = special && !format_of_path(*o.output) ? std::optional(OutputFormat::png)
                                                                   : format_of_path(*o.output);
        if (!format && !by_name)
            return {std::nullopt, "cannot tell the format of " + platform::quoted(*o.output) +
                                      " from its extension (.png, .svg, .gif); give --format png, svg or gif"};
        o.format = format ? *format : *by_name;
        if (o.sweep && o.format == OutputFormat::svg)
            return {std::nullopt, "--sweep writes a contact sheet (png) or an animation (gif), not svg"};
    }
    if (o.columns && !o.sweep) return {std::nullopt, "--columns goes with --sweep"};
    if (std::string refused = option_that_cannot_apply(o, given); !refused.empty()) return {std::nullopt, refused};
    return {o, {}};
}
