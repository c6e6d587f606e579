#pragma once
// What the program is told on its command line: at most a recipe or a picture
// file to start with, or a request for its help or version. Every other
// option, the toolkit's own (with their values) included, is ignored.
#include <optional>
#include <string>
#include <vector>

#include "picture/recipe.h"

namespace form {

struct Command {
    std::optional<orvenit::Recipe> recipe;  // --recipe R or --recipe=R; the last one counts
    std::optional<std::string> file;        // a plain argument (or any after --): a picture to open
    std::string error;                      // one line naming what is wrong, for the terminal; empty when nothing is
    std::string window_error;               // the same for the window's box, in its language
    bool help = false;                      // --help or -h: print window_usage, open nothing
    bool version = false;                   // --version: print the version, open nothing
};

// arguments: without the program's own name. --help and --version are seen
// wherever they stand, even after a bad recipe. The file is only named here;
// form::start_up reads it.
Command parse_command_line(const std::vector<std::string>& arguments);

// What `orvenit --help` prints.
std::string window_usage();

}  // namespace form
