#include "Unit1/form/open_picture.h"

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "Unit1/form/language.h"
#include "Unit1/form/recipe_messages.h"
#include "picture/recipe_in_file.h"
#include "system/opened_file.h"
#include "system/quote.h"

using namespace orvenit;

namespace form {

namespace {

// The system's reason a file cannot be read, in the window's language, for
// the reasons a user can act on; empty for the rest.
std::string known_reason(const std::string& detail) {
    if (detail == "it is a folder") return std::string(text(Text::unreadable_folder));
    if (detail == "it is not a regular file") return std::string(text(Text::unreadable_not_regular));
    if (detail == platform::changed_while_read) return std::string(text(Text::unreadable_changed));
    if (detail == std::strerror(ENOENT) || detail == std::strerror(ENOTDIR))
        return std::string(text(Text::unreadable_missing));
    if (detail == std::strerror(EACCES) || detail == std::strerror(EPERM))
        return std::string(text(Text::unreadable_no_permission));
    return {};
}

}  // namespace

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
    // read (a missing file, a folder, no permission): it is said too, in the
    // box's language.
    const bool unreadable = read.problem == RecipeProblem::unreadable && !read.detail.empty();
    // The others in the system's own words, which are English: only an
    // English box says them.
    std::string reason = unreadable ? known_reason(read.detail) : "";
    if (unreadable && reason.empty() && language() == language_of_code("en")) reason = read.detail;
    if (!reason.empty())
        opened.window_error = filled(Text::cannot_read_file,
                                     {{"file", platform::quoted_path(path)}, {"reason", reason}});
    else opened.window_error = recipe_in_file_message(read, path);
    return opened;
}

OpenedPicture picture_to_open(const std::string& path) {
    OpenedPicture opened = read_picture(path);
    if (!opened.recipe) throw std::runtime_error(opened.window_error);
    return opened;
}

}  // namespace form
