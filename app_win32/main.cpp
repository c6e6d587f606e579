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
#include "Unit1/form/language.h"
#include "system/wide_text.h"
#include "Unit1/form/start_up.h"

namespace {

// The user's preferred UI languages, most wanted first ("cs-CZ", "en-US").
std::vector<std::string> preferred_ui_languages() {
    ULONG count = 0, size = 0;
    if (!::GetUserPreferredUILanguages(MUI_LANGUAGE_NAME, &count, nullptr, &size) || size == 0) return {};
    std::wstring names(size, L'\0');
    if (!::GetUserPreferredUILanguages(MUI_LANGUAGE_NAME, &count, names.data(), &size)) return {};
    std::vector<std::string> languages;
    // A list of names, each ended by a null, the list by one more.
    for (std::size_t at = 0; at < names.size() && names[at] != L'\0';) {
        const std::size_t end = names.find(L'\0', at);
        languages.push_back(platform::utf8(names.substr(at, end - at)));
        at = end + 1;
    }
    return languages;
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int show) {
    // The same bytes on standard error as on Linux, and the arguments as the
    // user typed them, in UTF-8 whatever the code page.
    platform::prepare_standard_streams();
    // The first of the user's preferred UI languages that Orvenit has, for
    // every message from the start on; the window applies a remembered choice.
    form::set_system_language(form::choose_language(preferred_ui_languages()));
    form::set_language(form::system_language());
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
