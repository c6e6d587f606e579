#pragma once
#include <string>
#include <vector>

namespace platform {

// The program's arguments in UTF-8. On Windows they are taken from the
// system's UTF-16 command line, so that any file name survives; argv there is
// in the ANSI code page and loses what it cannot show.
std::vector<std::string> utf8_arguments(int argc, char** argv);

// Standard output and error carry bytes exactly as written (no carriage
// returns added on Windows) and a console shows UTF-8 text as such. A write
// to a pipe whose reader has gone fails ("Broken pipe") instead of ending
// the program with SIGPIPE.
void prepare_standard_streams();

// Whether standard output is a terminal, which binary output would garble.
bool standard_output_is_terminal();

}  // namespace platform
