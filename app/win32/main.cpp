// Orvenit on Windows: five plants reshaped with four sliders, in a native window.
#include <windows.h>

#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "Unit1/win32/Unit1.h"
#include "platform/console.h"
#include "Unit1/win32/error_box.h"
#include "Unit1/form_behaviour.h"
#include "Unit1/command_line.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int show) {
    // The same bytes on standard error as on Linux, and the arguments as the
    // user typed them, in UTF-8 whatever the code page.
    platform::prepare_standard_streams();
    const Command command = parse_command_line(platform::utf8_arguments(__argc, __argv));
    try {
        if (!command.error.empty()) {
            // The line first: it stays in a script's log whoever closes the box.
            std::fprintf(stderr, "orvenit: %s\n", command.error.c_str());
            std::fflush(stderr);
            win32::show_error(nullptr, form::bad_argument + command.slovak_error);
            return 2;
        }
        win32::Form1 = new win32::TForm1();
        if (command.recipe) win32::Form1->show_recipe(*command.recipe);
        win32::Form1->show(show);
        MSG message;
        int status = 0;
        while (const BOOL got = ::GetMessageW(&message, nullptr, 0, 0)) {
            if (got == -1) {
                status = 1;
                break;
            }
            if (win32::Form1->take_key(message)) continue;
            ::TranslateMessage(&message);
            ::DispatchMessageW(&message);
        }
        if (status == 0) status = int(message.wParam);
        delete win32::Form1;
        win32::Form1 = nullptr;
        return status;
    } catch (const std::exception& e) {
        delete win32::Form1;
        win32::Form1 = nullptr;
        win32::show_error(nullptr, e.what());
        return 1;
    } catch (...) {
        delete win32::Form1;
        win32::Form1 = nullptr;
        win32::show_error(nullptr, form::unknown_start_failure);
        return 1;
    }
}
