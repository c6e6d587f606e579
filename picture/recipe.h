#pragma once
// A recipe: one short line that describes a picture completely, so that it can
// be kept, shared and drawn again exactly.
//
//   orv1.v10.l5.d2.s0.r0.f1
//
// "orv1" names the format and its version; then, separated by dots, v, l, d
// and s with the four growth parameters (vyska, linearita, dlzka, sub, each
// within its slider's range), r with how many random values were drawn before
// the picture (0 .. 2^64 - 1) and f with 1 for the very first picture of a
// program (drawn with the black outline) or 0 for any later one. Integers are
// decimal, a minus sign only before a non-zero value, no leading zeros. The
// line is printable ASCII without spaces, safe inside a URL fragment.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace orvenit {

struct Recipe {
    std::array<std::int32_t, 4> values{};  // in the order of parameters
    std::uint64_t drawn_before = 0;        // random values drawn before the picture
    bool first = true;                     // the very first picture

    bool operator==(const Recipe&) const = default;
};

inline constexpr std::string_view recipe_prefix = "orv1";
// The key of each field after the prefix, in order: the four parameters', r, f.
inline constexpr char recipe_keys[] = {'v', 'l', 'd', 's', 'r', 'f'};

std::string write_recipe(const Recipe& recipe);

// What is wrong with a text that is not a recipe, for each front end to say
// in its own language.
struct RecipeError {
    enum class Problem {
        no_prefix,     // does not start with "orv1."
        other_format,  // starts with "orv" and another version: value
        field_count,   // field is how many dot-separated fields there are
        bad_field,     // field (2 .. 7, counting "orv1" as 1) is value, not what it accepts
        leading_zero,  // field is value, a number written with a leading zero
    };
    Problem problem;
    std::string text;   // the whole text as given
    std::string value;  // the format or field as given
    std::size_t field = 0;

    bool operator==(const RecipeError&) const = default;
};

struct ParsedRecipe {
    std::optional<Recipe> recipe;
    std::optional<RecipeError> error;  // set when recipe is not
};

// Strict: anything but a recipe as written above is refused.
ParsedRecipe parse_recipe(std::string_view text);

// Recipe text as people hand it on, read the same by every front end: white
// space around it is ignored, and a link whose part after '#' is a recipe
// (%-escaped or not, as the page's own links are) is that recipe. Anything
// else is refused as parse_recipe refuses it, the error naming the whole
// text as given.
ParsedRecipe read_recipe(std::string_view text);

// A recipe's text as every message about it echoes it, the renderer's and
// the windows': quoted as ASCII, so that a character that is not shows as its
// code point (<U+043E>), and a text too long to be a recipe cut, with its
// length in characters. The value (a field or a format) is echoed after it
// only when the text is whole: when cut, the value starts within what is
// shown (every field before it is valid, so short), and a long one would be
// told twice.
struct RecipeEcho {
    std::string text;            // quoted
    bool cut = false;            // cut after longest_recipe_echo characters
    std::size_t characters = 0;  // the whole text's, when cut
};
// A recipe is at most 49 characters.
inline constexpr std::size_t longest_recipe_echo = 64;
RecipeEcho recipe_echo(std::string_view text);
// A field or a format of a recipe, quoted as ASCII the same way.
std::string quoted_recipe_value(std::string_view value);

// One line naming what is wrong, with every value quoted as above, in
// English, for the renderer and the terminal (the windows and the page say it
// in their language, Unit1/form/recipe_messages.h).
std::string english_message(const RecipeError& error);

}  // namespace orvenit
