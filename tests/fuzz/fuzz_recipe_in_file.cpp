// The recipe in a PNG, SVG or GIF's head, whole or cut at the limit: a
// recipe or a problem, and its message one line.
#include "Unit1/form/language.h"
#include "Unit1/form/recipe_messages.h"
#include "picture/recipe_in_file.h"
#include "tests/fuzz/fuzz_target.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    for (const bool whole : {true, false}) {
        const orvenit::RecipeInFile r = orvenit::read_recipe_in_file({data, size}, whole);
        fuzzing::require(r.carried.has_value() != r.problem.has_value(), "a recipe or a problem");
        fuzzing::require(fuzzing::one_line(orvenit::english_message(r, "f")), "the message is one line");
        for (std::size_t language = 0; language < form::language_count; ++language) {
            form::set_language(language);
            fuzzing::require(fuzzing::one_line(form::recipe_in_file_message(r, "f")), "the message is one line");
        }
        fuzzing::require(fuzzing::one_line(r.shown_otherwise), "what viewers show otherwise is one line");
    }
    return 0;
}
