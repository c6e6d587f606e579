/*
 * Turns a recipe into its one-line text and back, and words the refusals in English. read_recipe
 * cleans up text as people paste it and hands the result to parse_recipe, which splits it at the
 * dots and checks the fields from left to right, stopping at the first that fails. A failure comes
 * back as a RecipeError holding copies of the text and the value, which english_message later
 * turns into a sentence. The parser accepts one spelling for each number, the one write_recipe
 * produces, so equal recipes have equal texts.
 */
#include "picture/recipe.h"

#include <charconv>
#include <vector>

#include "picture/parameters.h"
#include "system/quote.h"
#include "system/utf8.h"

namespace orvenit {

namespace {

// Empty parts are kept: "a..b" gives "a", "" and "b", and an empty text gives one empty part, so
// the result has at least one element. The views point into the caller's text and must not outlive
// it.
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

// A key's number written with a leading zero ("v010", "l-05", "r00").
bool has_leading_zero(std::string_view number) {
    // "-05" counts as "05" here. A lone "0" is fine, and "0x1" is not a number at all, so it is
    // left for the caller to refuse as a bad field.
    if (number.starts_with('-')) number.remove_prefix(1);
    return number.size() > 1 && number[0] == '0' && number.find_first_not_of("0123456789") == std::string_view::npos;
}

// Decimal without a plus sign, leading zeros or "-0".
template <typename T>
std::optional<T> whole_number(std::string_view text) {
    const std::string_view digits = text.starts_with('-') ? text.substr(1) : text;
    // The last test refuses "-0": digits differs from text only when a minus sign was taken off.
    if (digits.empty() || (digits.size() > 1 && digits[0] == '0') || (digits != text && digits == "0"))
        return std::nullopt;
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // A value too large for T sets error, while trailing characters, as in "12x", leave end short
    // of the text's end. Both are refused.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

// Ranges are not checked here: a value outside its parameter's range gives a line that
// parse_recipe refuses.
std::string write_recipe(const Recipe& r) {
    std::string text(recipe_prefix);
    for (std::size_t p = 0; p < parameters.size(); ++p) {
        text += '.';
        text += recipe_keys[p];
        text += std::to_string(r.values[p]);
    }
    text += ".r";
    text += std::to_string(r.drawn_before);
    text += r.first ? ".f1" : ".f0";
    return text;
}

ParsedRecipe parse_recipe(std::string_view text) {
    using Problem = RecipeError::Problem;
    const auto error = [&](Problem problem, std::string_view value = {}, std::size_t field = 0) {
        return ParsedRecipe{std::nullopt, RecipeError{problem, std::string(text), std::string(value), field}};
    };
    const std::vector<std::string_view> parts = split(text);
    if (parts[0] != recipe_prefix) {
        if (parts[0].starts_with("orv")) return error(Problem::other_format, parts[0]);
        return error(Problem::no_prefix);
    }
    // From here on parts[1] to parts[6] exist, which the fixed indexes below rely on.
    if (parts.size() != 7) return error(Problem::field_count, {}, parts.size());

    Recipe r;
    for (std::size_t p = 0; p < parameters.size(); ++p) {
        const std::string_view field = parts[p + 1];
        const Parameter& par = parameters[p];
        const bool keyed = field.size() > 1 && field[0] == recipe_keys[p];
        // Tested before whole_number, which refuses "010" too but could not say why. The position
        // is p + 2 because the prefix counts as field 1, so "v010" is reported as field 2.
        if (keyed && has_leading_zero(field.substr(1))) return error(Problem::leading_zero, field, p + 2);
        const auto value = keyed ? whole_number<std::int32_t>(field.substr(1)) : std::nullopt;
        if (!value || *value < par.min || *value > par.max) return error(Problem::bad_field, field, p + 2);
        r.values[p] = *value;
    }
    const std::string_view drawn_before = parts[5];
    // A minus sign is never valid after r, so "r-05" is reported as a bad field and not as a
    // leading zero.
    if (drawn_before.size() > 1 && drawn_before[0] == 'r' && has_leading_zero(drawn_before.substr(1)) &&
        drawn_before[1] != '-')
        return error(Problem::leading_zero, drawn_before, 6);
    const auto count = drawn_before.size() > 1 && drawn_before[0] == 'r' && drawn_before[1] != '-'
                           ? whole_number<std::uint64_t>(drawn_before.substr(1))
                           : std::nullopt;
    if (!count) return error(Problem::bad_field, drawn_before, 6);
    r.drawn_before = *count;
    const std::string_view first = parts[6];
    if (first != "f0" && first != "f1") return error(Problem::bad_field, first, 7);
    r.first = first == "f1";
    return {r, std::nullopt};
}

namespace {

bool is_space(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && is_space(text.front())) text.remove_prefix(1);
    while (!text.empty() && is_space(text.back())) text.remove_suffix(1);
    return text;
}

int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// %XX as the byte it stands for; a % without two hexadecimal digits stays,
// for the error to show.
std::string percent_decoded(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // An escape needs two more characters, so a "%2" at the very end stays as it is. "%2e"
        // gives 2 * 16 + 14 = 46, a dot.
        const int high = text[i] == '%' && i + 2 < text.size() ? hex_digit(text[i + 1]) : -1;
        const int low = high >= 0 ? hex_digit(text[i + 2]) : -1;
        if (low < 0) {
            out += text[i];
            continue;
        }
        out += char(high * 16 + low);
        // Together with the loop's own step this passes the whole escape. Decoded bytes are not
        // looked at again, so "%252e" becomes "%2e".
        i += 2;
    }
    return out;
}

}  // namespace

ParsedRecipe read_recipe(std::string_view text) {
    std::string candidate(trimmed(text));
    // Only the part after the first '#' is percent-decoded. It is trimmed again afterwards,
    // because an escaped space such as "%20" becomes white space only then.
    if (const std::size_t hash = candidate.find('#'); hash != std::string::npos)
        candidate = std::string(trimmed(percent_decoded(std::string_view(candidate).substr(hash + 1))));
    ParsedRecipe parsed = parse_recipe(candidate);
    // parse_recipe saw only the trimmed or decoded candidate, so its text is replaced by the
    // caller's. The error's value still comes from the candidate.
    if (parsed.error) parsed.error->text = std::string(text);
    return parsed;
}

RecipeEcho recipe_echo(std::string_view text) {
    RecipeEcho e;
    e.text = platform::quoted(text, {.ascii = true, .longest = longest_recipe_echo}, &e.cut);
    if (e.cut) e.characters = platform::decode_utf8(text).size();
    return e;
}

std::string quoted_recipe_value(std::string_view value) { return platform::quoted(value, {.ascii = true}); }

std::string english_message(const RecipeError& e) {
    using Problem = RecipeError::Problem;
    const RecipeEcho echo = recipe_echo(e.text);
    std::string line = "recipe " + echo.text;
    if (echo.cut) line += " (" + std::to_string(echo.characters) + " characters)";
    line += ": ";
    switch (e.problem) {
        case Problem::no_prefix: return line + "does not start with orv1.";
        case Problem::other_format:
            return line + (echo.cut ? "its format" : "format " + quoted_recipe_value(e.value)) +
                   " is not supported (this program reads orv1)";
        case Problem::field_count:
            return line + "has " + std::to_string(e.field) +
                   " dot-separated fields, expected 7 (orv1.vN.lN.dN.sN.rN.fN)";
        case Problem::leading_zero:
            line += "field " + std::to_string(e.field) + " must be written without a leading zero";
            return echo.cut ? line : line + ", got " + quoted_recipe_value(e.value);
        case Problem::bad_field: break;
    }
    line += "field " + std::to_string(e.field) + " must be ";
    if (e.field == 6) line += "r with the random values drawn before, 0 to 18446744073709551615";
    else if (e.field == 7) line += "f0 (a later picture) or f1 (the first)";
    else {
        // Fields 2 to 5 map to parameters 0 to 3. A bad_field error must carry a field from 2 to
        // 7, or this index runs outside the array.
        const Parameter& par = parameters[e.field - 2];
        line += std::string(1, recipe_keys[e.field - 2]) + " with " + std::string(par.name) + " from " +
                std::to_string(par.min) + " to " + std::to_string(par.max);
    }
    return echo.cut ? line : line + ", got " + quoted_recipe_value(e.value);
}

}  // namespace orvenit
