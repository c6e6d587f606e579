// Orvenit on Windows: five plants reshaped with four sliders, in a native window.
#include <windows.h>

#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "Unit1/win32/Unit1.h"
#include "system/console.h"
#include "Unit1/win32/error_box.h"
#include "Unit1/form/command_line.h"
#include "Unit1/form/start_up.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int show) {
    // The same bytes on standard error as on Linux, and the arguments as the
    // user typed them, in UTF-8 whatever the code page.
    platform::prepare_standard_streams();
    const form::Command command = form::parse_command_line(platform::utf8_arguments(__argc, __argv));
    if (command.help || command.version) return form::print_help_or_version(command, ORVENIT_VERSION);
    form::tell_bad_argument(command);
    return form::start_up(
        command, win32::Form1, [] {}, [](const std::string& text) { win32::show_error(nullptr, text); },
        [show](win32::TForm1& form) {
            form.show(show);
            MSG message;
            int status = 0;
            while (const BOOL got = ::GetMessageW(&message, nullptr, 0, 0)) {
                if (got == -1) {
                    status = 1;
                    break;
                }
                form.dispatch(message);
            }
            return status == 0 ? int(message.wParam) : status;
        });
}
