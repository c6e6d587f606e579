#pragma once
// How a window program starts, whatever toolkit draws the window: a bad
// argument is reported, the one form is made and owned while the toolkit
// runs it, and a failure while starting becomes an error box.
#include <cstdio>
#include <exception>
#include <memory>
#include <string>

#include "Unit1/form/command_line.h"
#include "Unit1/form/texts.h"

namespace form {

// prepare() readies what every window and box shares (the Qt window's icon).
// Then, with a bad argument: its line on standard error, the box, status 2.
// Otherwise Form is made (reachable as form_pointer, the original's Form1,
// while it lives), shows the command line's recipe if there is one, and
// run(form) gives the status. A failure while starting closes the form, then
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
            // The line first: it stays in a script's log whoever closes the box.
            std::fprintf(stderr, "orvenit: %s\n", command.error.c_str());
            std::fflush(stderr);
            show_error(bad_argument + command.slovak_error);
            return 2;
        }
        const Forget forget{form_pointer};
        const auto owner = std::make_unique<Form>();
        form_pointer = owner.get();
        if (command.recipe) owner->show_recipe(*command.recipe);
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
