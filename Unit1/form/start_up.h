#pragma once
// How a window program starts, whatever toolkit draws the window: a bad
// argument is reported, the one form is made and owned while the toolkit
// runs it, and a failure while starting becomes an error box.
#include <cstdio>
#include <exception>
#include <memory>
#include <optional>
#include <string>

#include "Unit1/form/command_line.h"
#include "Unit1/form/open_picture.h"
#include "Unit1/form/language.h"
#include "Unit1/form/texts.h"
#include "system/standard_output.h"

namespace form {

// --help and --version are answered before any toolkit starts, so they work
// without a display; a failed write is reported as the renderer does.
inline int print_help_or_version(const Command& command, const char* version) {
    if (command.help) std::fputs(window_usage().c_str(), stdout);
    else std::printf("orvenit %s\n", version);
    if (const std::string error = platform::flush_standard_output(); !error.empty()) {
        std::fprintf(stderr, "orvenit: cannot write to standard output: %s\n", error.c_str());
        return 1;
    }
    return 0;
}

// A bad argument's line on standard error, told before any display is
// opened, so that it stands in a script's log even where none can be.
// Returns the status the program ends with: 2, or 0 with nothing wrong.
inline int tell_bad_argument(const Command& command) {
    if (command.error.empty()) return 0;
    std::fprintf(stderr, "orvenit: %s\n", command.error.c_str());
    std::fflush(stderr);
    return 2;
}

// prepare() readies what every window and box shares (the Qt window's icon).
// Then, with a bad argument (told already by tell_bad_argument): the box,
// status 2; with a picture file that gives no recipe: its line on standard
// error, the box, status 2. Otherwise Form is made (reachable as form_pointer,
// the original's Form1, while it lives), shows the command line's recipe or
// file's picture if there is one (with the history starting there, and for a
// sheet of variations its grid over the window), and run(form) gives the status. A failure
// while starting closes the form, then
// shows its message in the box: status 1. show_error takes UTF-8 text.
template <class Form, class Prepare, class ShowError, class Run>
int start_up(const Command& command, Form*& form_pointer, Prepare prepare, ShowError show_error, Run run) {
    // Form1 points to nothing again once the form is gone.
    struct Forget {
        Form*& pointer;
        ~Forget() { pointer = nullptr; }
    };
    try {
        prepare();
        if (!command.error.empty()) {
            show_error(text(Text::bad_argument) + command.window_error);
            return 2;
        }
        std::optional<orvenit::Recipe> recipe = command.recipe;
        bool variations = false;
        if (command.file) {
            // Read before the window is made: a file that gives no picture opens none.
            const OpenedPicture opened = read_picture(*command.file);
            if (!opened.recipe) {
                // The line first: it stays in a script's log whoever closes the box.
                std::fprintf(stderr, "orvenit: %s\n", opened.error.c_str());
                std::fflush(stderr);
                show_error(opened.window_error);
                return 2;
            }
            recipe = opened.recipe;
            variations = opened.variations;
        }
        const Forget forget{form_pointer};
        const auto owner = std::make_unique<Form>();
        form_pointer = owner.get();
        if (recipe) {
            owner->show_recipe(*recipe);
            // The person starts here: nothing before it to undo.
            owner->start_history_here();
        }
        // A sheet of variations opens its grid over the window, once shown.
        if (variations) owner->open_variations_when_shown();
        return run(*owner);
    } catch (const std::exception& e) {
        show_error(std::string(e.what()));
        return 1;
    } catch (...) {
        show_error(std::string(unknown_start_failure));
        return 1;
    }
}

}  // namespace form
