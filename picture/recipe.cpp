#include "picture/recipe.h"

#include <charconv>
#include <vector>

#include "picture/parameters.h"
#include "platform/quote.h"

namespace orvenit {

namespace {

constexpr char keys[] = {'v', 'l', 'd', 's', 'r', 'f'};

std::vector<std::string_view> split(std::string_view text) {
    std::vector<std::string_view> parts;
    std::size_t from = 0;
    while (true) {
        const std::size_t dot = text.find('.', from);
        parts.push_back(text.substr(from, dot == std::string_view::npos ? std::string_view::npos : dot - from));
        if (dot == std::string_view::npos) return parts;
        from = dot + 1;
    }
}

// Decimal without a plus sign, leading zeros or "-0".
template <typename T>
std::optional<T> whole_number(std::string_view text) {
    const std::string_view digits = text.starts_with('-') ? text.substr(1) : text;
    if (digits.empty() || (digits.size() > 1 && digits[0] == '0') || (digits != text && digits == "0")) return std::nullopt;
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

std::string write_recipe(const Recipe& r) {
    std::string text(recipe_prefix);
    for (std::size_t p = 0; p < parameters.size(); ++p) {
        text += '.';
        text += keys[p];
        text += std::to_string(r.values[p]);
    }
    text += ".r";
    text += std::to_string(r.drawn_before);
    text += r.first ? ".f1" : ".f0";
    return text;
}

ParsedRecipe parse_recipe(std::string_view text) {
    const auto error = [&](const std::string& what) { return ParsedRecipe{std::nullopt, "recipe " + platform::quoted(text) + ": " + what}; };
    const std::vector<std::string_view> parts = split(text);
    if (parts[0] != recipe_prefix) {
        if (parts[0].starts_with("orv")) return error("format " + platform::quoted(parts[0]) + " is not supported (this program reads orv1)");
        return error("does not start with orv1.");
    }
    if (parts.size() != 7) return error("has " + std::to_string(parts.size()) + " dot-separated fields, expected 7 (orv1.vN.lN.dN.sN.rN.fN)");

    Recipe r;
    for (std::size_t p = 0; p < parameters.size(); ++p) {
        const std::string_view cast = parts[p + 1];
        const Parameter& par = parameters[p];
        const auto value = cast.size() > 1 && cast[0] == keys[p] ? whole_number<std::int32_t>(cast.substr(1)) : std::nullopt;
        if (!value || *value < par.min || *value > par.max)
            return error("field " + std::to_string(p + 2) + " must be " + keys[p] + " with " + std::string(par.name) +
                         " from " + std::to_string(par.min) + " to " + std::to_string(par.max) + ", got " +
                         platform::quoted(cast));
        r.values[p] = *value;
    }
    const std::string_view drawn_before = parts[5];
    const auto count = drawn_before.size() > 1 && drawn_before[0] == 'r' && drawn_before[1] != '-' ? whole_number<std::uint64_t>(drawn_before.substr(1)) : std::nullopt;
    if (!count) return error("field 6 must be r with the random values drawn before, 0 to 18446744073709551615, got " + platform::quoted(drawn_before));
    r.drawn_before = *count;
    const std::string_view first = parts[6];
    if (first != "f0" && first != "f1") return error("field 7 must be f0 (a later picture) or f1 (the first), got " + platform::quoted(first));
    r.first = first == "f1";
    return {r, {}};
}

}  // namespace orvenit
