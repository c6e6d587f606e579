// Arguments from the UTF-16 command line and binary standard streams on Windows.
#include "system/console.h"

#include "system/wide_text.h"

#include <windows.h>
#include <fcntl.h>
#include <io.h>
#include <shellapi.h>

#include <cstdio>
#include <cstdlib>

namespace platform {

namespace {

UINT console_code_page = 0;

void restore_console_code_page() { ::SetConsoleOutputCP(console_code_page); }

}  // namespace

std::vector<std::string> utf8_arguments(int argc, char** argv) {
    int count = 0;
    wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    if (!wide) return {argv + 1, argv + argc};
    std::vector<std::string> arguments;
    for (int i = 1; i < count; ++i) arguments.push_back(utf8(wide[i]));
    ::LocalFree(wide);
    return arguments;
}

void prepare_standard_streams() {
    std::fflush(stdout);
    std::fflush(stderr);
    ::_setmode(::_fileno(stdout), _O_BINARY);
    ::_setmode(::_fileno(stderr), _O_BINARY);
    // The console the user typed in keeps its own code page after we end.
    console_code_page = ::GetConsoleOutputCP();
    if (console_code_page != 0 && console_code_page != CP_UTF8 && ::SetConsoleOutputCP(CP_UTF8))
        std::atexit(restore_console_code_page);
}

bool standard_output_is_terminal() { return _isatty(_fileno(stdout)) != 0; }

}  // namespace platform
