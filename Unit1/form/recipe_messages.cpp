/*
 * Turns the core's structured errors into one sentence in the language shown at the time of the
 * call. recipe_in_file_message handles the file's problem and hands a faulty recipe inside it to
 * recipe_message, whose sentence becomes the reason within its own. Text taken from the recipe or
 * the file's name is quoted before it is filled in.
 */
#include "Unit1/form/recipe_messages.h"

#include "Unit1/form/language.h"
#include "Unit1/form/sliders.h"
#include "picture/parameters.h"
#include "system/quote.h"

using namespace orvenit;

namespace form {

namespace {

// What field (2 .. 7) must hold, for recipe_bad_field.
std::string expected_in(std::size_t field) {
    if (field == 6) return text(Text::recipe_expected_drawn);
    if (field == 7) return text(Text::recipe_expected_first);
    // Fields 2 to 5 are the parameters 0 to 3. A field below 2 would wrap around in this unsigned
    // subtraction and index outside the tables.
    const std::size_t p = field - 2;
    // filled takes views into these temporary strings, which live until the full expression ends;
    // the list must not be stored and used later.
    return filled(Text::recipe_expected_parameter, {{"key", std::string(1, recipe_keys[p])},
                                                    {"parameter", parameter_name(p)},
                                                    {"min", std::to_string(parameters[p].min)},
                                                    {"max", std::to_string(parameters[p].max)}});
}

}  // namespace

std::string recipe_message(const RecipeError& e) {
    using Problem = RecipeError::Problem;
    // A cut recipe is shown with its count of characters. The sentences that would also quote the
    // faulty value have a cut variant without it.
    const RecipeEcho echo = recipe_echo(e.text);
    const std::string recipe = echo.cut ? filled(Text::recipe_cut,
                                                 {{"recipe", echo.text}, {"count", std::to_string(echo.characters)}})
                                        : echo.text;
    const std::string value = quoted_recipe_value(e.value);
    const std::string field = std::to_string(e.field);
    switch (e.problem) {
        case Problem::no_prefix: return filled(Text::recipe_no_prefix, {{"recipe", recipe}});
        case Problem::other_format:
            if (echo.cut) return filled(Text::recipe_other_format_cut, {{"recipe", recipe}});
            return filled(Text::recipe_other_format, {{"recipe", recipe}, {"format", value}});
        // For this problem e.field holds how many fields were found, not the place of one.
        case Problem::field_count: return filled(Text::recipe_field_count, {{"recipe", recipe}, {"count", field}});
        case Problem::leading_zero:
            if (echo.cut) return filled(Text::recipe_leading_zero_cut, {{"recipe", recipe}, {"field", field}});
            return filled(Text::recipe_leading_zero, {{"recipe", recipe}, {"field", field}, {"value", value}});
        case Problem::bad_field: break;
    }
    // Asked for only after the switch, because the other problems need not carry a field that
    // expected_in can take.
    const std::string expected = expected_in(e.field);
    if (echo.cut)
        return filled(Text::recipe_bad_field_cut, {{"recipe", recipe}, {"field", field}, {"expected", expected}});
    return filled(Text::recipe_bad_field,
                  {{"recipe", recipe}, {"field", field}, {"expected", expected}, {"value", value}});
}

std::string recipe_in_file_message(const RecipeInFile& r, std::string_view file_name) {
    // The empty string stands for no problem, so a caller can test the result for it.
    if (!r.problem) return {};
    const std::string file = platform::quoted_path(file_name);
    switch (*r.problem) {
        case RecipeProblem::not_picture: return filled(Text::file_not_picture, {{"file", file}});
        case RecipeProblem::no_recipe: return filled(Text::file_no_recipe, {{"file", file}});
        case RecipeProblem::bad_recipe:
            // The core's detail on a line that holds more than a recipe is
            // English: only what is wrong with the recipe itself is said.
            if (!r.recipe_error) return filled(Text::file_bad_line, {{"file", file}});
            return filled(Text::file_bad_recipe, {{"file", file}, {"reason", recipe_message(*r.recipe_error)}});
        case RecipeProblem::too_large:
            // The limit is given in whole units of 1024, rounded down.
            return filled(Text::file_too_large, {{"file", file}, {"size", std::to_string(recipe_head_limit / 1024)}});
        case RecipeProblem::unreadable: break;
    }
    // The system's reason is not included here; read_picture uses this sentence when it has no
    // reason it can show in the window's language.
    return filled(Text::file_unreadable, {{"file", file}});
}

}  // namespace form
