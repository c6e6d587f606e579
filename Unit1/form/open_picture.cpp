#include "Unit1/form/open_picture.h"

#include <stdexcept>

#include "picture/recipe_in_file.h"
#include "system/quote.h"

using namespace orvenit;

namespace form {

OpenedPicture read_picture(const std::string& path) {
    const RecipeInFile read = read_recipe_from_file(path);
    OpenedPicture opened;
    if (!read.problem && read.carried) {
        opened.recipe = read.carried->recipe;
        opened.variations = read.carried->variations.has_value();
        return opened;
    }
    opened.error = english_message(read, path);
    // The system's reason is all a user can act on when a file cannot be
    // read (a missing file, a folder, no permission): it is said too.
    if (read.problem == RecipeProblem::unreadable && !read.detail.empty())
        opened.slovak_error = "Súbor " + platform::quoted_path(path) + " sa nedá prečítať: " + read.detail;
    else opened.slovak_error = slovak_message(read, path);
    return opened;
}

OpenedPicture picture_to_open(const std::string& path) {
    OpenedPicture opened = read_picture(path);
    if (!opened.recipe) throw std::runtime_error(opened.slovak_error);
    return opened;
}

}  // namespace form
