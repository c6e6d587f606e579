#include "render_options.h"

#include <charconv>
#include <limits>

#include "parametre.h"
#include "quote.h"

using platforma::quoted;

const char* const render_usage =
    "Usage: orvenit-render [OPTION]... (-o FILE | --lines)\n"
    "Draws the Orvenit plant picture without a display, replaying what the window does.\n"
    "\n"
    "  --vyska N           height of the first picture, 1..28 (default 10)\n"
    "  --linearita N       linearity, -20..20 (default 5)\n"
    "  --dlzka N           linearity length, -50..100 (default 2)\n"
    "  --sub N             sub-linearity, -140..180 (default 0)\n"
    "  --move NAME=N       then move slider NAME (vyska, linearita, dlzka, sub) to N and\n"
    "                      redraw, as the window does; repeatable, replayed in order\n"
    "  --skip N            random values drawn before the first picture, 0..2^64-1 (default 0)\n"
    "  -o, --output FILE   write the last picture as a PNG file, whole or not at all;\n"
    "                      - writes it to standard output\n"
    "  --scale K           magnify the PNG K times, 1..16 (default 1)\n"
    "  --lines             print the last picture's plant lines: GENERATOR X1 Y1 X2 Y2\n"
    "  --help              show this help\n"
    "  --version           show the version\n";

namespace {

template <typename T>
std::optional<T> parse_integer(const std::string& text) {
    T value{};
    const char* first = text.data();
    const char* last = first + text.size();
    if (first == last) return std::nullopt;
    auto [end, ec] = std::from_chars(first, last, value);
    if (ec != std::errc() || end != last) return std::nullopt;
    return value;
}

std::string range_error(const std::string& option, std::int64_t min, std::int64_t max, const std::string& got) {
    return option + " expects an integer from " + std::to_string(min) + " to " + std::to_string(max) +
           ", got " + quoted(got);
}

std::optional<std::int32_t> in_range(const std::string& text, std::int32_t min, std::int32_t max) {
    auto v = parse_integer<std::int32_t>(text);
    if (!v || *v < min || *v > max) return std::nullopt;
    return v;
}

}  // namespace

ParsedOptions parse_render_options(const std::vector<std::string>& args) {
    RenderOptions o;
    for (std::size_t p = 0; p < parametre.size(); ++p) o.start[p] = parametre[p].pociatok;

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
        } else if (name == "-o" || name == "--output") {
            auto v = takes_value();
            if (!v || v->empty()) return {std::nullopt, name + " expects a file name"};
            o.output = *v;
        } else if (name == "--scale") {
            auto v = takes_value();
            auto k = v ? in_range(*v, 1, 16) : std::nullopt;
            if (!k) return {std::nullopt, range_error(name, 1, 16, v.value_or(""))};
            o.scale = *k;
        } else if (name == "--skip") {
            auto v = takes_value();
            auto n = v ? parse_integer<std::uint64_t>(*v) : std::nullopt;
            if (!n)
                return {std::nullopt, "--skip expects an integer from 0 to 18446744073709551615, got " +
                                          quoted(v.value_or(""))};
            o.skip = *n;
        } else if (name == "--move") {
            auto v = takes_value();
            const std::string text = v.value_or("");
            const auto eq = text.find('=');
            std::size_t p = 0;
            while (p < parametre.size() && (eq == std::string::npos || text.substr(0, eq) != parametre[p].meno)) ++p;
            if (p == parametre.size())
                return {std::nullopt,
                        "--move expects NAME=N with NAME one of vyska, linearita, dlzka, sub, got " + quoted(text)};
            auto n = in_range(text.substr(eq + 1), parametre[p].min, parametre[p].max);
            if (!n)
                return {std::nullopt, range_error("--move " + std::string(parametre[p].meno), parametre[p].min,
                                                  parametre[p].max, text.substr(eq + 1))};
            o.moves.push_back({p, *n});
        } else {
            std::size_t p = 0;
            while (p < parametre.size() && name != "--" + std::string(parametre[p].meno)) ++p;
            if (p == parametre.size()) return {std::nullopt, "unknown option " + quoted(args[i]) + " (see --help)"};
            auto v = takes_value();
            auto n = v ? in_range(*v, parametre[p].min, parametre[p].max) : std::nullopt;
            if (!n) return {std::nullopt, range_error(name, parametre[p].min, parametre[p].max, v.value_or(""))};
            o.start[p] = *n;
        }
        if (!error.empty()) return {std::nullopt, error};
    }
    if (!o.help && !o.version && !o.output && !o.lines)
        return {std::nullopt, "nothing to do: give -o FILE, --lines or both (see --help)"};
    if (o.output == "-" && o.lines)
        return {std::nullopt, "-o - and --lines would both write to standard output; give one of them"};
    return {o, {}};
}
