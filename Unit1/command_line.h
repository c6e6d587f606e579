#pragma once
// What the program is told on its command line: at most a recipe to start
// with. Every other argument, the toolkit's own included, is ignored.
#include <optional>
#include <string>
#include <vector>

#include "picture/recipe.h"

struct Command {
    std::optional<orvenit::Recipe> recipe;  // --recipe R or --recipe=R; the last one counts
    std::string error;         // one line naming what is wrong, for the terminal; empty when nothing is
    std::string slovak_error;  // the same for the window's box
};

// arguments: without the program's own name.
Command parse_command_line(const std::vector<std::string>& arguments);
