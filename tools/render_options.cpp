/*
 * Turns the command line of orvenit-render into a RenderOptions, or into one line of error text,
 * and builds the --help text. Both work from one table of options: each entry carries its names,
 * its help and a setter that checks the value and stores it in a shared Reading. The parser runs
 * those setters from left to right, refusing what depends on order as it goes. Checks that need
 * the complete command line, such as the output's format and options that exclude each other, run
 * after the last argument. Nothing is drawn or written here.
 */
#include "tools/render_options.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <limits>
#include <string_view>
#include <utility>
#include <vector>

#include "picture/parameters.h"
#include "picture/recipe_in_file.h"
#include "picture/svg.h"
#include "system/quote.h"
#include "system/safe_file.h"

namespace orvenit {

namespace {

// The whole text has to be the number: "12x" stops before the end and is refused, as are an empty
// text, a leading blank or "+", and a value too large for T. For an unsigned T a minus sign is
// refused too, so "-1" does not wrap round to a huge count.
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

// Takes 64-bit limits, so callers with narrower ones can pass theirs unchanged. Most numeric
// setters answer with this text whether the value was malformed, out of range or absent.
std::string range_error(const std::string& option, std::int64_t min, std::int64_t max, const std::string& got) {
    return option + " expects an integer from " + std::to_string(min) + " to " + std::to_string(max) + ", got " +
           platform::quoted(got);
}

// Both ends are included. A text that is no number and a number outside the range give the same
// empty result, since the caller's message covers both by stating the range and what was given.
std::optional<std::int32_t> in_range(std::string_view text, std::int32_t min, std::int32_t max) {
    auto v = parse_integer<std::int32_t>(text);
    if (!v || *v < min || *v > max) return std::nullopt;
    return v;
}

// The result is an index into the parameter table. The same index picks the slider in start, in a
// step and in a sweep, so those have to keep the table's order. The match is exact, case included.
std::optional<std::size_t> parameter_named(std::string_view name) {
    for (std::size_t p = 0; p < parameters.size(); ++p)
        if (parameters[p].name == name) return p;
    return std::nullopt;
}

// "vyska, linearita, dlzka, sub"
std::string parameter_names() {
    std::string names;
    for (const Parameter& p : parameters) names += (names.empty() ? "" : ", ") + std::string(p.name);
    return names;
}

// Takes the name by value to lower its case in place, so "PNG" and "png" are the same format. The
// character passes through unsigned char because std::tolower is undefined for negative values
// other than EOF.
std::optional<OutputFormat> format_named(std::string name) {
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    if (name == "png") return OutputFormat::png;
    if (name == "svg") return OutputFormat::svg;
    if (name == "gif") return OutputFormat::gif;
    return std::nullopt;
}

// NAME=A..B or NAME=A..B/STEP
std::optional<RenderOptions::Sweep> parse_sweep(std::string_view text, std::string& error) {
    // For "sub=-140..180" eq is 3 and dots is 8, so A is the four characters from 4, "-140", and
    // what follows the dots from 10 is "180". The test below also makes sure that dots lies after
    // eq, without which the length dots - eq - 1 would wrap round.
    const auto eq = text.find('=');
    const auto named = eq == std::string_view::npos ? std::nullopt : parameter_named(text.substr(0, eq));
    const auto dots = text.find("..");
    if (!named || dots == std::string_view::npos || dots < eq) {
        error = "--sweep expects NAME=A..B or NAME=A..B/STEP with NAME one of " + parameter_names() + ", got " +
                platform::quoted(text);
        return std::nullopt;
    }
    // named holds a value once the test above has passed, so the 0 is not used.
    const std::size_t p = named.value_or(0);
    const Parameter& par = parameters[p];
    const std::string_view a = text.substr(eq + 1, dots - eq - 1);
    // A named string because step is a view into it; a temporary would be gone before step is
    // read.
    const std::string default_step = std::to_string(default_sweep_step);
    std::string_view rest = text.substr(dots + 2), b = rest, step = default_step;
    // "180/20" splits into B "180" and step "20". With "180/" the step becomes empty instead of
    // keeping the default, and is refused below.
    if (const auto slash = rest.find('/'); slash != std::string_view::npos) {
        b = rest.substr(0, slash);
        step = rest.substr(slash + 1);
    }
    // Each end is checked against the slider's own range, but not against the other, so A may be
    // larger than B.
    const auto from = in_range(a, par.min, par.max), to = in_range(b, par.min, par.max);
    if (!from || !to) {
        // When both ends are bad, A is the one reported.
        error = range_error("--sweep " + std::string(par.name), par.min, par.max, std::string(from ? b : a));
        return std::nullopt;
    }
    // The step is a positive distance, at most the slider's whole range. A step of 0 would not
    // lead from A to B.
    const auto by = in_range(step, 1, par.max - par.min);
    if (!by) {
        error = range_error("--sweep " + std::string(par.name) + " step", 1, par.max - par.min, std::string(step));
        return std::nullopt;
    }
    return RenderOptions::Sweep{p, *from, *to, *by};
}

// The output as a message names it: "'film.gif' (a GIF animation)".
std::string output_named(const RenderOptions& o) {
    // The output has to be set before this is called, as it is dereferenced here;
    // option_that_cannot_apply returns early when there is none.
    const std::string where = *o.output == "-" ? std::string("standard output") : platform::quoted_path(*o.output);
    switch (o.format) {
        case OutputFormat::svg: return where + " (an SVG drawing)";
        case OutputFormat::gif: return where + (o.animates() ? " (a GIF animation)" : " (a GIF picture)");
        // PNG leaves the switch for the return below it, which tells a contact sheet from a single
        // picture.
        case OutputFormat::png: break;
    }
    return where + (o.makes_frames() ? " (a PNG contact sheet)" : " (a PNG picture)");
}

// An option given for an output it cannot change is refused rather than
// silently dropped: the user meant something by it.
std::string option_that_cannot_apply(const RenderOptions& o, const std::vector<std::string>& given) {
    // Compares with the names as they were typed. That works because no option marked
    // changes_output has an alias, so its long name is the one spelling it can have.
    const auto was_given = [&](const char* name) { return std::find(given.begin(), given.end(), name) != given.end(); };
    for (const char* name : {"--format", "--scale", "--delay", "--columns", "--size", "--growth"})
        if (was_given(name) && !o.output) return std::string(name) + " applies to the output of -o, and there is none";
    // Without an output, none of the options above was given, so there is nothing left to refuse.
    // The checks below may rely on an output and on its settled format.
    if (!o.output) return {};
    if (was_given("--scale") && o.format == OutputFormat::svg)
        return "--scale applies to PNG and GIF only, not to " + output_named(o) + ", which is drawn at any size";
    // Both conditions count: a GIF of a single picture has no frame to hold, and a contact sheet
    // shows its frames side by side.
    if (was_given("--delay") && !(o.format == OutputFormat::gif && o.animates()))
        return "--delay applies to a GIF animation (of a --sweep or --growth) only, not to " + output_named(o);
    if (was_given("--size") && o.format != OutputFormat::svg)
        return "--size applies to SVG only, not to " + output_named(o) + ", which --scale magnifies";
    if (was_given("--columns") && o.format != OutputFormat::png)
        return "--columns applies to a PNG contact sheet only, not to " + output_named(o);
    return {};
}

// A dot counts when it stands in the last part of the path: "out.d/plants" has its dot before the
// slash and so no extension, while "a.b.png" is a PNG. An extension format_named does not know
// gives the same empty result as none.
std::optional<OutputFormat> format_of_path(const std::string& path) {
    const auto slash = path.find_last_of('/');
    const auto dot = path.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return std::nullopt;
    return format_named(path.substr(dot + 1));
}

// What --help says of each parameter, in the order of the parameter table.
constexpr std::array<std::string_view, parameters.size()> parameter_meanings{"height", "linearity", "linearity length",
                                                                             "sub-linearity"};

// The options given so far, and what the checks after the last one need.
struct Reading {
    // Filled in by the setters, so it is unfinished until the checks after the last argument have
    // passed.
    RenderOptions o;
    std::optional<std::string> start_option;  // the first of --vyska .. --skip given
    // Kept apart from o.format, which has a value in any case, so that a --format given can be
    // told from the format read off the file name.
    std::optional<OutputFormat> format;
    std::vector<std::string> given;   // the options that change how the output is written
    std::vector<std::string> others;  // every option given but --check and --quiet
};

// Declared ahead because Setter takes an Option and Option in turn holds a Setter.
struct Option;
// Sets what the option sets; returns the error, empty when there is none.
// value: for an option that takes one, the one given, if any.
using Setter = std::string (*)(Reading&, const Option&, const std::string& name,
                               const std::optional<std::string>& value);

// Chooses the heading an option stands under in --help. The parser does not look at it: the order
// rules are tested in parse_render_options.
enum class Section { first_picture, in_order, output };

// One entry per option: everything the parser and --help know of it.
struct Option {
    std::string name;   // "--output"
    std::string alias;  // "-o", or empty
    // The parser reads this too: an empty string makes it refuse "--lines=x" and leave the next
    // argument alone, so a new option with a value needs a text here.
    std::string value;  // what --help calls its value ("FILE"), empty for an option without one
    Section section;
    std::string help;             // its lines in --help, '\n' between them
    // Puts the option into Reading::given when it is used, and into the sentence of --help that
    // lists what needs -o.
    bool changes_output = false;  // needs -o, and an output it changes
    std::size_t parameter = 0;    // for a slider's option: index into the parameter table
    // Also serves to recognise an option: the parser compares it with set_move and set_again to
    // enforce the order of the steps, so giving those options another setter would switch that
    // check off.
    Setter set;
    bool value_optional = false;  // the next argument is its value only if it is not an option
};

std::string range(std::int64_t min, std::int64_t max) { return std::to_string(min) + ".." + std::to_string(max); }
// Begins with a blank so that it can follow other text directly; --delay, which puts it at the
// start of a line, cuts the blank off.
std::string by_default(std::int64_t value) { return " (default " + std::to_string(value) + ")"; }

// --lines, --help and the other options without a value: one field set.
template <bool RenderOptions::* flag>
Setter flag_setter() {
    // A lambda without captures converts to the plain function pointer a Setter is. The field
    // therefore comes in as a template argument, which gives a function of its own for each field.
    return [](Reading& r, const Option&, const std::string&, const std::optional<std::string>&) -> std::string {
        r.o.*flag = true;
        return {};
    };
}

// --scale and --columns: a count from 1 to largest into one field.
template <int RenderOptions::* field, int largest>
Setter count_setter() {
    return [](Reading& r, const Option&, const std::string& name, const std::optional<std::string>& v) {
        // The minimum of 1 keeps 0 from being entered, which matters for columns:
        // parse_render_options reads a non-zero count as one that was given.
        auto k = v ? in_range(*v, 1, largest) : std::nullopt;
        // A missing value is reported like an empty one, so an option at the end of the line still
        // gets the message with its range.
        if (!k) return range_error(name, 1, largest, v.value_or(""));
        r.o.*field = *k;
        return std::string();
    };
}

// Serves every slider; option.parameter says which one. Given twice, the later value stands.
std::string set_parameter(Reading& r, const Option& option, const std::string& name,
                          const std::optional<std::string>& v) {
    const Parameter& p = parameters[option.parameter];
    auto n = v ? in_range(*v, p.min, p.max) : std::nullopt;
    if (!n) return range_error(name, p.min, p.max, v.value_or(""));
    r.o.start[option.parameter] = *n;
    // Keeps the first such option, to be named when --recipe or --from turns out to exclude it.
    if (!r.start_option) r.start_option = name;
    return {};
}

// Parses 64 bits itself because in_range stops at 32. It counts as a start option like the
// sliders, since a recipe describes the whole first picture and leaves no room for it.
std::string set_skip(Reading& r, const Option&, const std::string& name, const std::optional<std::string>& v) {
    auto n = v ? parse_integer<std::uint64_t>(*v) : std::nullopt;
    if (!n)
        return "--skip expects an integer from 0 to " + std::to_string(std::numeric_limits<std::uint64_t>::max()) +
               ", got " + platform::quoted(v.value_or(""));
    r.o.skip = *n;
    if (!r.start_option) r.start_option = name;
    return {};
}

// Relies on read_recipe to set error whenever recipe is empty. A missing value is read as an empty
// recipe, and a second --recipe replaces the first.
std::string set_recipe(Reading& r, const Option&, const std::string&, const std::optional<std::string>& v) {
    const ParsedRecipe read = read_recipe(v.value_or(""));
    if (!read.recipe) return "--recipe: " + english_message(*read.error);
    r.o.recipe = read.recipe;
    return {};
}

// --from FILE and --check FILE: a file named once.
template <std::optional<std::string> RenderOptions::* file>
Setter file_setter() {
    // One function for each field, so --from and --check keep separate files and each refuses its
    // own repetition.
    return [](Reading& r, const Option&, const std::string& name, const std::optional<std::string>& v) {
        if (!v || v->empty()) return name + " expects a file name";
        if (r.o.*file) return name + " can be given once";
        r.o.*file = *v;
        return std::string();
    };
}

// The form and the limits of the width are judged by parse_millimetres; the message quotes the
// same limits from the svg constants.
std::string set_size(Reading& r, const Option&, const std::string&, const std::optional<std::string>& v) {
    const auto um = v ? parse_millimetres(*v) : std::nullopt;
    if (!um)
        return "--size expects a width in millimetres from " + millimetres(svg_smallest_size_um) + " to " +
               millimetres(svg_largest_size_um) + ", as 180mm, got " + platform::quoted(v.value_or(""));
    r.o.size_um = *um;
    return {};
}

std::string set_move(Reading& r, const Option&, const std::string&, const std::optional<std::string>& v) {
    // A named copy, because the views taken below point into it.
    const std::string text = v.value_or("");
    const auto eq = text.find('=');
    const auto p = eq == std::string::npos ? std::nullopt : parameter_named(std::string_view(text).substr(0, eq));
    if (!p) return "--move expects NAME=N with NAME one of " + parameter_names() + ", got " + platform::quoted(text);
    // eq is a real position here: without a "=" p would be empty and the function would have
    // returned. "vyska=11" gives the text "11", held to the range of the slider named before it.
    auto n = in_range(std::string_view(text).substr(eq + 1), parameters[*p].min, parameters[*p].max);
    if (!n)
        return range_error("--move " + std::string(parameters[*p].name), parameters[*p].min, parameters[*p].max,
                           text.substr(eq + 1));
    // Appended, not merged with an earlier move of the same slider: the steps are replayed in the
    // order given, and each may draw.
    r.o.steps.push_back({RenderOptions::Step::move, *p, *n});
    return {};
}

std::string set_again(Reading& r, const Option&, const std::string&, const std::optional<std::string>&) {
    // Carries no slider or value of its own; last_values passes over it.
    r.o.steps.push_back({RenderOptions::Step::again});
    return {};
}

std::string set_sweep(Reading& r, const Option&, const std::string&, const std::optional<std::string>& v) {
    if (r.o.sweep) return "--sweep can be given once";
    std::string error;
    // parse_sweep fills error exactly when it returns nothing, so returning error tells the parser
    // how it went.
    r.o.sweep = parse_sweep(v.value_or(""), error);
    return error;
}

std::string set_variations(Reading& r, const Option&, const std::string& name, const std::optional<std::string>& v) {
    if (r.o.variations) return "--variations can be given once";
    auto n = v ? in_range(*v, 1, most_variations) : std::nullopt;
    if (!n) return range_error(name, 1, most_variations, v.value_or(""));
    r.o.variations = *n;
    return {};
}

std::string set_growth(Reading& r, const Option&, const std::string&, const std::optional<std::string>& v) {
    if (r.o.growth) return "--growth can be given once";
    // A bare --growth means steps. "--growth=" does carry a value, the empty one, so it does not
    // fall back to the default.
    const std::string unit = v.value_or("steps");
    // The position of a name becomes the enum value, so growth_frames_names has to list the names
    // in the order of GrowthFrames.
    for (std::size_t k = 0; k < std::size(growth_frames_names); ++k)
        if (unit == growth_frames_names[k]) r.o.growth = GrowthFrames(k);
    // growth was empty on entry, so if it is still empty no name matched.
    if (!r.o.growth) return "--growth expects steps, segments or plants, got " + platform::quoted(unit);
    return {};
}

// A "-" passes as a file name here; parse_render_options treats it as standard output later. A
// second output is refused instead of replacing the first, since that would lose a file the user
// asked for.
std::string set_output(Reading& r, const Option&, const std::string& name, const std::optional<std::string>& v) {
    if (!v || v->empty()) return name + " expects a file name";
    if (r.o.output)
        return "-o is given twice, " + platform::quoted_path(*r.o.output) + " and " + platform::quoted_path(*v) +
               "; the renderer writes one output";
    r.o.output = *v;
    return {};
}

std::string set_format(Reading& r, const Option&, const std::string&, const std::optional<std::string>& v) {
    // A bad name clears what an earlier --format set, but the error ends the parse anyway. Of two
    // good ones the later stands.
    r.format = v ? format_named(*v) : std::nullopt;
    if (!r.format) return "--format expects png, svg or gif, got " + platform::quoted(v.value_or(""));
    return {};
}

std::string set_delay(Reading& r, const Option&, const std::string&, const std::optional<std::string>& v) {
    auto ms = v ? in_range(*v, 0, longest_delay_ms) : std::nullopt;
    // A value between two steps is refused instead of rounded, so the division below is exact.
    if (!ms || *ms % delay_step_ms != 0)
        return "--delay expects milliseconds from 0 to " + std::to_string(longest_delay_ms) + " in steps of " +
               std::to_string(delay_step_ms) + ", got " + platform::quoted(v.value_or(""));
    r.o.delay_cs = *ms / delay_step_ms;
    return {};
}

// The table, in the order --help lists it.
const std::vector<Option>& options() {
    // Built on the first call and unchanged afterwards, so the pointers option_named hands out
    // stay valid.
    static const std::vector<Option> table = [] {
        // Lets the help print the defaults the parser really starts from.
        const RenderOptions defaults;
        std::vector<Option> t;
        // The slider options come from the parameter table, and p is stored in each for
        // set_parameter. parameter_meanings is read by the same index and has to keep the same
        // order.
        for (std::size_t p = 0; p < parameters.size(); ++p)
            t.push_back({"--" + std::string(parameters[p].name), "", "N", Section::first_picture,
                         std::string(parameter_meanings[p]) + ", " + range(parameters[p].min, parameters[p].max) +
                             by_default(parameters[p].initial),
                         false, p, set_parameter});
        // Gives "2^64-1", shorter than the twenty digits the error message of set_skip spells out.
        const std::string largest_skip = "2^" + std::to_string(std::numeric_limits<std::uint64_t>::digits) + "-1";
        t.push_back({"--skip", "", "N", Section::first_picture,
                     "random values drawn before it, 0.." + largest_skip + by_default(std::int64_t(defaults.skip)),
                     false, 0, set_skip});
        // "Five" is the four sliders and --skip, and "six" in the next entry adds --recipe. The
        // numbers are plain text, so an option added above them has to be counted in by hand.
        t.push_back({"--recipe", "", "R", Section::first_picture,
                     "the picture recipe R describes, instead of the five above", false, 0, set_recipe});
        t.push_back({"--from", "", "FILE", Section::first_picture,
                     "the picture a PNG, SVG or GIF written by Orvenit carries (a sheet's\n"
                     "or animation's first frame), instead of the six above",
                     false, 0, file_setter<&RenderOptions::from>()});
        t.push_back({"--move", "", "NAME=N", Section::in_order,
                     "move slider NAME (" + parameter_names() +
                         ") to N and redraw,\nas the window does; a move to where it stands draws nothing",
                     false, 0, set_move});
        t.push_back({"--again", "", "", Section::in_order, "redraw with the same values: a new variation", false, 0,
                     set_again});
        t.push_back({"--sweep", "", "NAME=A..B[/STEP]", Section::in_order,
                     "move slider NAME to A, then STEP at a time" + by_default(default_sweep_step) +
                         " to B;\nevery value is one frame of a contact sheet (.png) or a GIF",
                     false, 0, set_sweep});
        t.push_back({"--variations", "", "N", Section::in_order,
                     "the next N variations, " + range(1, most_variations) +
                         ", as a contact sheet (.png): cell k,\ncaptioned k, is the picture k --again give; the "
                         "window's grid",
                     false, 0, set_variations});
        t.push_back({"--growth", "", "[UNIT]", Section::output,
                     "write how the last picture grows: a frame after every drawing (UNIT\n"
                     "steps, the default), every segment or every plant, as a GIF\n"
                     "animation or a PNG contact sheet whose cell k is captioned k",
                     true, 0, set_growth});
        // Applies to the entry just added, so it has to stay directly behind it. The brackets in
        // "[UNIT]" are for the reader; this flag is what lets --growth stand alone.
        t.back().value_optional = true;
        // Not marked changes_output, since it is the output the marked options need.
        t.push_back(
            {"--output", "-o", "FILE", Section::output,
             "write the last picture (or the frames) whole or not at all, once;\nthe format follows the "
             "extension: .png, .svg, .gif;\n- (standard output), a device or a pipe get PNG unless --format;\n- "
             "onto a terminal only with --format",
             false, 0, set_output});
        t.push_back(
            {"--format", "", "F", Section::output, "png, svg or gif, whatever the extension", true, 0, set_format});
        t.push_back({"--scale", "", "K", Section::output,
                     "magnify PNG and GIF pictures K times, " + range(1, largest_scale) + by_default(defaults.scale) +
                         "; not SVG",
                     true, 0, count_setter<&RenderOptions::scale, largest_scale>()});
        t.push_back(
            {"--columns", "", "N", Section::output,
             "columns of a PNG contact sheet (of --sweep, --variations or --growth),\n" + range(1, most_columns), true,
             0, count_setter<&RenderOptions::columns, most_columns>()});
        // The default is stored in steps and multiplied back into milliseconds for the help, the
        // reverse of the division in set_delay.
        t.push_back({"--delay", "", "MS", Section::output,
                     "time each frame of a GIF animation stays, " + range(0, longest_delay_ms) + " ms in steps of " +
                         std::to_string(delay_step_ms) + "\n" + by_default(defaults.delay_cs * delay_step_ms).substr(1),
                     true, 0, set_delay});
        t.push_back({"--size", "", "Wmm", Section::output,
                     "an SVG's printed width and height, " + millimetres(svg_smallest_size_um) + ".." +
                         millimetres(svg_largest_size_um) + "\n(default " + millimetres(svg_default_size_um) +
                         ", the picture at 96 pixels per inch)",
                     true, 0, set_size});
        t.push_back({"--lines", "", "", Section::output, "print the last picture's plant lines: GENERATOR X1 Y1 X2 Y2",
                     false, 0, flag_setter<&RenderOptions::lines>()});
        t.push_back({"--explain", "", "", Section::output,
                     "print every drawing of the last picture, in order, as the window's\n"
                     "\"Ako rastie…\" names it: the plant, segment, part, end points and\n"
                     "the values its rule used (after the lines)",
                     false, 0, flag_setter<&RenderOptions::explain>()});
        t.push_back({"--print-recipe", "", "", Section::output, "print the last picture's recipe (after the lines)",
                     false, 0, flag_setter<&RenderOptions::print_recipe>()});
        t.push_back({"--quiet", "", "", Section::output, "no progress line while a long job runs on a terminal", false,
                     0, flag_setter<&RenderOptions::quiet>()});
        t.push_back({"--check", "", "FILE", Section::output,
                     "draw FILE's recipe again at FILE's magnification and compare:\n"
                     "a PNG every pixel, a sheet or GIF every frame, an SVG its drawing;\n"
                     "one line, FILE exact (exit 0), differing in N pixels (exit 1), or\n"
                     "carrying no recipe (exit 2); takes no other option but --quiet",
                     false, 0, file_setter<&RenderOptions::check>()});
        t.push_back(
            {"--help", "-h", "", Section::output, "show this help", false, 0, flag_setter<&RenderOptions::help>()});
        t.push_back({"--version", "", "", Section::output, "show the version", false, 0,
                     flag_setter<&RenderOptions::version>()});
        return t;
    }();
    return table;
}

// Names match whole, without abbreviations. The test for an empty alias matters: otherwise an
// empty argument would equal the missing alias of the first option and be taken for it.
const Option* option_named(const std::string& name) {
    for (const Option& option : options())
        if (name == option.name || (!option.alias.empty() && name == option.alias)) return &option;
    return nullptr;
}

// "  --scale K           magnify …": the names and value, then the help in a
// column of its own, its further lines beneath it.
std::string help_lines(const Option& option) {
    // "  --scale K" has 11 characters and is padded with 11 blanks. "  --sweep NAME=A..B[/STEP]"
    // has 26, so its help starts on the next line. The strict comparison leaves at least one blank
    // between the two.
    constexpr std::size_t column = 22;
    std::string names = "  " + (option.alias.empty() ? "" : option.alias + ", ") + option.name;
    if (!option.value.empty()) names += " " + option.value;
    std::string text = names.size() < column ? names + std::string(column - names.size(), ' ')
                                             : names + "\n" + std::string(column, ' ');
    for (const char c : option.help) text += c == '\n' ? "\n" + std::string(column, ' ') : std::string(1, c);
    return text + "\n";
}

}  // namespace

std::string render_usage() {
    // The option lists and the sentence on what needs -o come from the table; the rest is fixed
    // text and has to be kept in step by hand.
    std::string usage =
        "Usage: orvenit-render [OPTION]... (-o FILE | --lines | --explain | --print-recipe)\n"
        "  or:  orvenit-render --check FILE\n"
        "Draws the Orvenit plant picture without a display, replaying what the window does.\n"
        "\n";
    const std::pair<Section, const char*> sections[] = {
        {Section::first_picture, "The first picture:\n"},
        {Section::in_order, "Then, in the order given:\n"},
        {Section::output, "Output:\n"},
    };
    // Goes through the whole table for each heading, so the options of a section keep the table's
    // order and need not be neighbours there.
    for (const auto& [section, title] : sections) {
        usage += title;
        for (const Option& option : options())
            if (option.section == section) usage += help_lines(option);
    }
    // "--format, --scale, --columns and --delay need -o, …"
    std::vector<std::string> need_output;
    for (const Option& option : options())
        if (option.changes_output) need_output.push_back(option.name);
    // Joins the names as a sentence does: a comma before each one but the first and the last,
    // which gets " and ".
    for (std::size_t i = 0; i < need_output.size(); ++i)
        usage += (i == 0 ? "" : i + 1 == need_output.size() ? " and " : ", ") + need_output[i];
    usage +=
        " need -o, and an output they change.\n"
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
        "  orvenit-render --dlzka 40 --variations 9 -o choices.png\n"
        "  orvenit-render --growth segments --delay 200 --scale 2 -o grow.gif\n"
        "  orvenit-render --vyska 3 --explain\n"
        "\n"
        "Exit status: 0 done; 1 an output could not be written (a full disk, a closed pipe,\n"
        "a refused file or folder), memory ran out, or --check found a difference; 2 a bad\n"
        "option, an option that cannot apply, an output larger than its format holds, or a\n"
        "--from or --check file that carries no recipe.\n"
        "See orvenit-render(1) for the recipe format and every option in full.\n";
    return usage;
}

// The slider values after all steps. The later of two moves of one slider wins: vyska=11, again,
// vyska=20 ends at 20. It looks at o.recipe and o.start alone, so a --from file counts here only
// through a recipe already placed in o.recipe.
Values last_values(const RenderOptions& o) {
    Values v = o.recipe ? o.recipe->values : o.start;
    for (const RenderOptions::Step& s : o.steps)
        if (s.kind == RenderOptions::Step::move) v[s.parameter] = s.value;
    return v;
}

// Returns either options with an empty error, or no options and the first error met. args starts
// with the first option, without the program's name.
ParsedOptions parse_render_options(const std::vector<std::string>& args) {
    Reading r;
    RenderOptions& o = r.o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::optional<std::string> inline_value;
        // Splits at the first "=", so "--move=vyska=11" gives the value "vyska=11". Short names
        // are not split: "-o=x" is looked up whole and is unknown.
        if (name.rfind("--", 0) == 0) {
            if (auto eq = name.find('='); eq != std::string::npos) {
                inline_value = name.substr(eq + 1);
                name.resize(eq);
            }
        }
        const Option* option = option_named(name);
        if (!option) return {std::nullopt, "unknown option " + platform::quoted(args[i]) + " (see --help)"};
        std::optional<std::string> value;
        if (option->value.empty()) {
            // Tests whether there was a "=", not what followed it, so "--lines=" is refused as
            // well.
            if (inline_value) return {std::nullopt, name + " takes no value"};
        } else if (inline_value) {
            value = inline_value;
        } else if (i + 1 < args.size() && !(option->value_optional && args[i + 1].rfind("-", 0) == 0)) {
            // Moving i on keeps the value from being read as an option next. A required value may
            // begin with a dash, as in "--sub -1" or "-o -"; an optional one may not, so "--growth
            // -o grow.gif" leaves -o for the next round.
            value = args[++i];
        }
        // A bad value ends the parse at once, so it is reported even when --help follows it.
        if (std::string error = option->set(r, *option, name, value); !error.empty()) return {std::nullopt, error};
        if (option->changes_output) r.given.push_back(name);
        // The table's name is tested, the typed one stored, so that a message repeats what the
        // user wrote.
        if (option->name != "--check" && option->name != "--quiet") r.others.push_back(name);
        // Runs right after each setter, which is how order is noticed: a --move before --sweep
        // passes because the sweep is not set yet, and one after it is refused.
        if (o.sweep && (option->set == set_move || option->set == set_again))
            return {std::nullopt, name + " must come before --sweep: the sweep is the last thing drawn"};
        if (o.variations && (option->set == set_move || option->set == set_again))
            return {std::nullopt, name + " must come before --variations: the variations are the last thing drawn"};
        if (o.sweep && o.variations)
            return {std::nullopt, "--sweep and --variations each are the last thing drawn; give one of them"};
        // Tested after every option, so the pair is refused in either order. If both --growth and
        // --explain were given, --growth is named.
        if ((o.growth || o.explain) && (o.sweep || o.variations))
            return {std::nullopt, std::string(o.growth ? "--growth" : "--explain") +
                                      " shows how one picture grows; leave out " +
                                      (o.sweep ? "--sweep" : "--variations")};
    }
    const std::optional<std::string>& start_option = r.start_option;
    const std::optional<OutputFormat>& format = r.format;
    const std::vector<std::string>& given = r.given;
    // Comes before the checks on combinations, so --help is answered even if the other options do
    // not fit together.
    if (o.help || o.version) return {o, {}};

    // others holds everything but --check and --quiet, so its first entry is the earliest option
    // that does not belong.
    if (o.check && !r.others.empty())
        return {std::nullopt, "--check checks a file against its own recipe; leave out " + r.others.front()};
    // Returns here because a check has no output, and the test for having something to do would
    // refuse it.
    if (o.check) return {o, {}};
    if (o.recipe && start_option)
        return {std::nullopt, "--recipe describes the whole first picture; leave out " + *start_option};
    // Recipe and start option together were refused just above, so exactly one of them is set here
    // and start_option can be dereferenced when it is not the recipe.
    if (o.from && (o.recipe || start_option))
        return {std::nullopt, "--from starts from the picture its file carries; leave out " +
                                  (o.recipe ? std::string("--recipe") : *start_option)};
    if (!o.output && !o.lines && !o.explain && !o.print_recipe)
        return {std::nullopt, "nothing to do: give -o FILE, --lines, --explain or --print-recipe (see --help)"};
    // An optional without a value is not equal to "-", so this needs no separate test for an
    // output.
    if (o.output == "-" && (o.lines || o.explain || o.print_recipe))
        return {std::nullopt,
                "-o - and --lines, --explain or --print-recipe would all write to standard output; give one"};
    if (o.output) {
        // Standard output, a device or a pipe has no extension: PNG unless told.
        const bool special = *o.output == "-" || platform::names_existing_non_file(*o.output);
        // An extension still counts for a device or pipe: one named out.gif gets a GIF. PNG is the
        // fallback for those without a known one, "-" among them.
        const auto by_name = special && !format_of_path(*o.output) ? std::optional(OutputFormat::png)
                                                                   : format_of_path(*o.output);
        if (!format && !by_name)
            return {std::nullopt, "cannot tell the format of " + platform::quoted_path(*o.output) +
                                      " from its extension (.png, .svg, .gif); give --format png, svg or gif"};
        // --format wins over the extension, so "--format gif -o x.png" writes a GIF.
        o.format = format ? *format : *by_name;
        // Recorded because o.format alone no longer shows whether the user chose it.
        o.format_given = format.has_value();
        if (o.sweep && o.format == OutputFormat::svg)
            return {std::nullopt, "--sweep writes a contact sheet (png) or an animation (gif), not svg"};
        if (o.growth && o.format == OutputFormat::svg)
            return {std::nullopt, "--growth writes a contact sheet (png) or an animation (gif), not svg"};
        // Stricter than the two checks above: the variations are refused as a GIF too. PNG is
        // excluded by the condition, so the message has two names to choose from.
        if (o.variations && o.format != OutputFormat::png)
            return {std::nullopt, std::string("--variations writes a contact sheet (png), not ") +
                                      (o.format == OutputFormat::svg ? "svg" : "gif")};
    }
    // Outside the block above, so "--columns 3 --lines" gets this message instead of the one about
    // a missing -o.
    if (o.columns && !o.makes_frames()) return {std::nullopt, "--columns goes with --sweep, --variations or --growth"};
    // Has to come last, because it reads the format settled above. It is also where "--growth
    // --lines" without -o is refused.
    if (std::string refused = option_that_cannot_apply(o, given); !refused.empty()) return {std::nullopt, refused};
    return {o, {}};
}

}  // namespace orvenit
