#pragma once
// Opening a picture: a PNG, SVG or GIF Orvenit wrote carries the recipe that
// made it, so opening the file shows that very picture again, as a pasted
// recipe does. Only the file's head is read (picture/recipe_in_file.h), so a
// file of any size is refused at once. No toolkit: each window asks for the
// file its own way (a dialog, a drop, the command line) and shows the recipe
// this hands back.
#include <optional>
#include <string>

#include "Unit1/form/catalogue.h"
#include "picture/recipe.h"

namespace form {

// The dialog's title and filters (the command is in commands.h).
struct OpenFilter {
    Text filter;           // as the dialog lists it
    const char* patterns;  // the names it shows, separated by ';' (Windows) or ' ' (Qt) as each needs
};
inline constexpr OpenFilter open_filters[] = {
    {Text::open_filter_pictures, "*.png *.svg *.gif"},
    {Text::open_filter_all, "*"},
};

// What a picture file gives: the recipe of the picture it shows (of the first
// frame, for a contact sheet or an animation; for a sheet of the grid of
// variations, the picture the grid was made from, whose grid is then shown
// again, the same nine to pick from), or why it gives none, naming the file
// (quoted as every message quotes what it echoes) and the reason.
struct OpenedPicture {
    std::optional<orvenit::Recipe> recipe;
    bool variations = false;   // a sheet of the grid of variations
    std::string error;         // in English, for the terminal; empty when recipe is set
    std::string window_error;  // the same for the window's box, in its language
};
// path in UTF-8, as the dialog, the drop or the command line gave it.
OpenedPicture read_picture(const std::string& path);

// What the picture at path gives, its recipe always set; throws
// std::runtime_error with the error box's text when it gives none.
OpenedPicture picture_to_open(const std::string& path);

}  // namespace form
