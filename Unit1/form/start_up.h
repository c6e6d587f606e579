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
#include "Unit1/form/texts.h"

namespace form {

// prepare() readies what every window and box shares (the Qt window's icon).
// Then, with a bad argument or a picture file that gives no recipe: its line
// on standard error, the box, status 2. Otherwise Form is made (reachable as
// form_pointer, the original's Form1, while it lives), shows the command
// line's recipe or file's picture if there is one, and run(form) gives the
// status. A failure while starting closes the form, then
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
        // The line first: it stays in a script's log whoever closes the box.
        const auto refuse = [&](const std::string& line, const std::string& box_text) {
            std::fprintf(stderr, "orvenit: %s\n", line.c_str());
            std::fflush(stderr);
            show_error(box_text);
            return 2;
        };
        if (!command.error.empty()) return refuse(command.error, bad_argument + command.slovak_error);
        std::optional<orvenit::Recipe> recipe = command.recipe;
        if (command.file) {
            // Read before the window is made: a file that gives no picture opens none.
            const OpenedPicture opened = read_picture(*command.file);
            if (!opened.recipe) return refuse(opened.error, opened.slovak_error);
            recipe = opened.recipe;
        }
        const Forget forget{form_pointer};
        const auto owner = std::make_unique<Form>();
        form_pointer = owner.get();
        if (recipe) owner->show_recipe(*recipe);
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
