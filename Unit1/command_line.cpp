/*
 * Scans the arguments for --recipe, with its value either in the next argument or after an equals
 * sign, and passes that text to parse_recipe. The first bad recipe ends the scan and returns both
 * error texts without a recipe.
 */
#include "Unit1/command_line.h"

#include <string_view>

using namespace orvenit;

Command parse_command_line(const std::vector<std::string>& arguments) {
    constexpr std::string_view option = "--recipe";
    Command command;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        std::string_view text;
        if (argument == option) {
            if (i + 1 == arguments.size())
                return {std::nullopt, "--recipe needs a recipe, such as orv1.v10.l5.d2.s0.r0.f1",
                        "--recipe potrebuje recept, napríklad orv1.v10.l5.d2.s0.r0.f1"};
            // The increment consumes the value, so the loop does not examine it as an option of
            // its own.
            text = arguments[++i];
        } else if (argument.starts_with(option) && argument.size() > option.size() && argument[option.size()] == '=') {
            text = argument.substr(option.size() + 1);
        } else {
            continue;
        }
        const ParsedRecipe parsed = parse_recipe(text);
        if (!parsed.recipe)
            return {std::nullopt, "--recipe: " + english_message(*parsed.error), "--recipe: " + slovak_message(*parsed.error)};
        command.recipe = parsed.recipe;
    }
    return command;
}
