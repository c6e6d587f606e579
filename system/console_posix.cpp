// Arguments and standard streams are bytes already on POSIX systems.
#include "system/console.h"

#include <csignal>

#include <unistd.h>

namespace platform {

std::vector<std::string> utf8_arguments(int argc, char** argv) { return {argv + 1, argv + argc}; }

// A reader that has gone (`| head`) makes writes fail with "Broken pipe",
// which the program reports like any failed write, rather than a signal that
// ends it silently, its progress line still on the terminal.
void prepare_standard_streams() { std::signal(SIGPIPE, SIG_IGN); }

bool standard_output_is_terminal() { return ::isatty(STDOUT_FILENO) == 1; }

}  // namespace platform
