// Recipe text, as pasted or given on a command line: parsed strictly, and
// what parses is written back the same.
#include "picture/recipe.h"
#include "picture/recipe_in_file.h"
#include "tests/fuzz/fuzz_target.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const orvenit::ParsedRecipe parsed = orvenit::parse_recipe(text);
    if (!parsed.recipe && parsed.error) {
        fuzzing::require(fuzzing::one_line(orvenit::english_message(*parsed.error)), "a recipe's error is one line");
        fuzzing::require(fuzzing::one_line(orvenit::slovak_message(*parsed.error)), "a recipe's error is one line");
    }
    if (const auto carried = orvenit::parse_carried_line(text))
        fuzzing::require(orvenit::write_carried_line(*carried) == text, "a carried line has one spelling");
    return 0;
}
