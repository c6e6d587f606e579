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
// frame, for a contact sheet or an animation), or why it gives none, naming
// the file (quoted as every message quotes what it echoes) and the reason.
struct OpenedPicture {
    std::optional<orvenit::Recipe> recipe;
    std::string error;         // in English, for the terminal; empty when recipe is set
    std::string window_error;  // the same for the window's box, in its language
};
// path in UTF-8, as the dialog, the drop or the command line gave it.
OpenedPicture read_picture(const std::string& path);

// The recipe of the picture at path; throws std::runtime_error with the error
// box's text when it gives none.
orvenit::Recipe recipe_of_picture(const std::string& path);

}  // namespace form
