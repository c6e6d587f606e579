/*
 * Reads the arguments in one pass into a Command and builds the help text, whose key list comes
 * from the action table. The pass does not stop at a mistake: the first one is kept in two
 * wordings, for the terminal and for the window, and reading goes on so that a later help or
 * version request is still found. A recipe together with a file is refused after the pass. Any
 * error then clears both, so a Command never carries an error together with something to open.
 */
#include "Unit1/form/command_line.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>

#include "Unit1/form/actions.h"
#include "Unit1/form/language.h"
#include "Unit1/form/recipe_messages.h"
#include "system/quote.h"

namespace form {

using namespace orvenit;

namespace {

// The toolkit's options that take a value (Qt's, with one dash or two): the
// value is the option's, not a file to open.
bool takes_value(std::string_view option) {
    // Drops one of two dashes, so --style is compared as -style. A joined form such as -style=x
    // matches no entry, and the argument after it is then not skipped.
    if (option.starts_with("--")) option.remove_prefix(1);
    for (const std::string_view o : {"-platform", "-platformpluginpath", "-platformtheme", "-plugin", "-qmljsdebugger",
                                     "-qwindowgeometry", "-qwindowicon", "-qwindowtitle", "-session", "-display",
                                     "-geometry", "-title", "-style", "-stylesheet", "-name", "-dialogs"})
        if (option == o) return true;
    return false;
}

}  // namespace

namespace {

// The keys of every command of the window's table (Unit1/form/actions.h), as
// its menus write them, each with the command's English menu text.
std::string keys_section() {
    std::string section = "Keys (the picture's menu, Shift+F10, lists them too):\n";
    const std::size_t english = *language_of_code("en");
    for (const ActionEntry& command : actions) {
        std::string keys;
        for (const KeyPress& key : keys_of(command)) keys += (keys.empty() ? "" : ", ") + key_text(key);
        // A command without keys, such as fit_to_frame, has no line here.
        if (keys.empty()) continue;
        // Pads the key column to 22 characters, or to two past a longer text, so that keys and
        // menu text never touch. Redo's "Ctrl+Shift+Z, Ctrl+Y" is 20 characters long and just
        // fits.
        keys.resize(std::max<std::size_t>(keys.size() + 2, 22), ' ');
        section += "  " + keys + filled_in(english, command.text, {}) + "\n";
    }
    return section + "On a slider, a held key is one step to undo.\n";
}

}  // namespace

std::string window_usage() {
    return std::string(
               "Usage: orvenit [--recipe R | FILE]\n"
               "Opens the Orvenit window: five plants reshaped with four sliders.\n"
               "\n"
               "  --recipe R          open with the picture the recipe R describes,\n"
               "                      such as orv1.v10.l5.d2.s0.r0.f1 (Ctrl+C in the window copies one)\n"
               "  FILE                open with the picture a PNG, SVG or GIF Orvenit wrote carries\n"
               "                      (Ctrl+O in the window opens one; -- before a name that starts with -)\n"
               "  -h, --help          show this help\n"
               "  --version           show the version\n"
               "Any other option is ignored.\n"
               "\n") +
           keys_section() +
           "\n"
           "Examples:\n"
           "  orvenit\n"
           "  orvenit --recipe orv1.v20.l-7.d40.s90.r12345.f0\n"
           "  orvenit rastliny.png\n"
           "\n"
           "Exit status: 0 closed, 1 the window could not start, 2 a bad recipe or file.\n"
           "See orvenit(1); orvenit-render(1) draws the same pictures without a display.\n";
}

Command parse_command_line(const std::vector<std::string>& arguments) {
    constexpr std::string_view option = "--recipe";
    Command command;
    // The first thing wrong is the one told.
    const auto refuse = [&](std::string error, std::string window_error) {
        if (!command.error.empty()) return;
        command.error = std::move(error);
        command.window_error = std::move(window_error);
    };
    bool options_ended = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        std::string_view text;
        // A lone "-" counts as a file name, and after -- so does every argument, even one spelled
        // like an option.
        if (options_ended || !argument.starts_with('-') || argument == "-") {
            if (command.file)
                refuse("one picture file is opened at a time, not " + platform::quoted_path(*command.file) + " and " +
                           platform::quoted_path(argument),
                       filled(Text::two_picture_files, {{"first", platform::quoted_path(*command.file)},
                                                        {"second", platform::quoted_path(argument)}}));
            else command.file = std::string(argument);
            continue;
        } else if (argument == "--") {
            options_ended = true;
            continue;
        } else if (argument == "--help" || argument == "-h") {
            command.help = true;
            continue;
        } else if (argument == "--version") {
            command.version = true;
            continue;
        } else if (argument == option) {
            if (i + 1 == arguments.size()) {
                refuse("--recipe needs a recipe, such as orv1.v10.l5.d2.s0.r0.f1",
                       form::text(Text::recipe_needs_value));
                continue;
            }
            // The next argument is the value whatever it looks like, even when it starts with a
            // dash; the increment keeps the loop from reading it again.
            text = arguments[++i];
        } else if (argument.starts_with(option) && argument.size() > option.size() && argument[option.size()] == '=') {
            // The = must follow at once: --recipes=x falls through to the ignored options. Nothing
            // after the = gives an empty text, which read_recipe has to judge.
            text = argument.substr(option.size() + 1);
        } else {
            // Steps over the value, which would otherwise be taken for a file: "-style fusion
            // a.png" names only a.png. When the option comes last, i just passes the end and the
            // loop stops.
            if (takes_value(argument)) ++i;
            continue;
        }
        const ParsedRecipe parsed = read_recipe(text);
        if (!parsed.recipe)
            refuse("--recipe: " + english_message(*parsed.error), "--recipe: " + recipe_message(*parsed.error));
        // Assigned after a failure too, so a bad recipe drops an earlier good one. A later good
        // one does not remove the recorded error.
        command.recipe = parsed.recipe;
    }
    // Checked after the loop so that the order of the two arguments does not matter; an earlier
    // error still takes precedence.
    if (command.recipe && command.file)
        refuse("--recipe and a picture file " + platform::quoted_path(*command.file) + " cannot both be opened",
               filled(Text::recipe_and_picture_file, {{"file", platform::quoted_path(*command.file)}}));
    // A refused argument opens nothing.
    if (!command.error.empty()) {
        // Only what would be opened is cleared; help and version stay set beside the error.
        command.recipe.reset();
        command.file.reset();
    }
    return command;
}

}  // namespace form
