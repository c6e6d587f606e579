// Recipe text, as pasted or given on a command line: parsed strictly, and
// what parses is written back the same.
#include "Unit1/form/language.h"
#include "Unit1/form/recipe_messages.h"
#include "picture/recipe.h"
#include "picture/recipe_in_file.h"
#include "tests/fuzz/fuzz_target.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const orvenit::ParsedRecipe parsed = orvenit::parse_recipe(text);
    if (!parsed.recipe && parsed.error) {
        fuzzing::require(fuzzing::one_line(orvenit::english_message(*parsed.error)), "a recipe's error is one line");
        // And as the windows and the page say it, in every language.
        for (std::size_t language = 0; language < form::language_count; ++language) {
            form::set_language(language);
            fuzzing::require(fuzzing::one_line(form::recipe_message(*parsed.error)), "a recipe's error is one line");
        }
    }
    if (const auto carried = orvenit::parse_carried_line(text))
        fuzzing::require(orvenit::write_carried_line(*carried) == text, "a carried line has one spelling");
    return 0;
}
