#include "Unit1/form/command_line.h"

#include <string_view>
#include <utility>

namespace form {

using namespace orvenit;

const char* const window_usage =
    "Usage: orvenit [--recipe R]\n"
    "Opens the Orvenit window: five plants reshaped with four sliders.\n"
    "\n"
    "  --recipe R          open with the picture the recipe R describes,\n"
    "                      such as orv1.v10.l5.d2.s0.r0.f1 (Ctrl+C in the window copies one)\n"
    "  -h, --help          show this help\n"
    "  --version           show the version\n"
    "Any other argument is ignored.\n"
    "\n"
    "Keys: F5 new variation, Ctrl+C copy the picture and its recipe, Ctrl+V paste a recipe,\n"
    "Ctrl+S save the picture.\n"
    "\n"
    "Examples:\n"
    "  orvenit\n"
    "  orvenit --recipe orv1.v20.l-7.d40.s90.r12345.f0\n"
    "\n"
    "Exit status: 0 closed, 1 the window could not start, 2 a bad recipe.\n"
    "See orvenit(1); orvenit-render(1) draws the same pictures without a display.\n";

Command parse_command_line(const std::vector<std::string>& arguments) {
    constexpr std::string_view option = "--recipe";
    Command command;
    // The first thing wrong is the one told.
    const auto refuse = [&](std::string error, std::string slovak_error) {
        if (!command.error.empty()) return;
        command.error = std::move(error);
        command.slovak_error = std::move(slovak_error);
    };
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        std::string_view text;
        if (argument == "--help" || argument == "-h") {
            command.help = true;
            continue;
        } else if (argument == "--version") {
            command.version = true;
            continue;
        } else if (argument == option) {
            if (i + 1 == arguments.size()) {
                refuse("--recipe needs a recipe, such as orv1.v10.l5.d2.s0.r0.f1",
                       "--recipe potrebuje recept, napríklad orv1.v10.l5.d2.s0.r0.f1");
                continue;
            }
            text = arguments[++i];
        } else if (argument.starts_with(option) && argument.size() > option.size() && argument[option.size()] == '=') {
            text = argument.substr(option.size() + 1);
        } else {
            continue;
        }
        const ParsedRecipe parsed = read_recipe(text);
        if (!parsed.recipe)
            refuse("--recipe: " + english_message(*parsed.error), "--recipe: " + slovak_message(*parsed.error));
        command.recipe = parsed.recipe;
    }
    // A refused recipe opens nothing.
    if (!command.error.empty()) command.recipe.reset();
    return command;
}

}  // namespace form
