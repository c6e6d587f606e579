#include "Unit1/form/open_picture.h"

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "picture/recipe_in_file.h"
#include "system/opened_file.h"
#include "system/quote.h"

using namespace orvenit;

namespace form {

namespace {

// The system's reason a file cannot be read, in Slovak, for the reasons a
// user can act on; empty for the rest, which the box then does not detail.
std::string slovak_reason(const std::string& detail) {
    if (detail == "it is a folder") return "je to priečinok";
    if (detail == "it is not a regular file") return "nie je to obyčajný súbor";
    if (detail == platform::changed_while_read) return "zmenil sa, kým sa čítal";
    if (detail == std::strerror(ENOENT) || detail == std::strerror(ENOTDIR)) return "neexistuje";
    if (detail == std::strerror(EACCES) || detail == std::strerror(EPERM)) return "nemáte povolenie ho čítať";
    return {};
}

}  // namespace

OpenedPicture read_picture(const std::string& path) {
    const RecipeInFile read = read_recipe_from_file(path);
    OpenedPicture opened;
    if (!read.problem && read.carried) {
        opened.recipe = read.carried->recipe;
        return opened;
    }
    opened.error = english_message(read, path);
    // The system's reason is all a user can act on when a file cannot be
    // read (a missing file, a folder, no permission): it is said too, in the
    // box's language.
    const std::string reason = read.problem == RecipeProblem::unreadable ? slovak_reason(read.detail) : "";
    if (!reason.empty()) opened.slovak_error = "Súbor " + platform::quoted(path) + " sa nedá prečítať: " + reason + ".";
    else opened.slovak_error = slovak_message(read, path);
    return opened;
}

Recipe recipe_of_picture(const std::string& path) {
    OpenedPicture opened = read_picture(path);
    if (!opened.recipe) throw std::runtime_error(opened.slovak_error);
    return *opened.recipe;
}

}  // namespace form
