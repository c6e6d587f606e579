#pragma once
// What is wrong with a recipe or a picture file's recipe, in the language
// shown (Unit1/form/language.h), for the windows' boxes and the page: each
// sentence is a text of the catalogue, every value in it echoed as the
// core's English messages echo it (a recipe quoted as ASCII and cut when too
// long to be one, a file's name as platform::quoted_path quotes it). The
// renderer and the terminal keep the core's English, with its technical
// detail (picture/recipe.h, picture/recipe_in_file.h). One line each.
#include <string>
#include <string_view>

#include "picture/recipe.h"
#include "picture/recipe_in_file.h"

namespace form {

// "recept 'orv1.v29…' má v poli 2 v a hodnotu Výška od 1 do 28, nie 'v29'."
std::string recipe_message(const orvenit::RecipeError& error);

// The problem of a file that gives no recipe, naming the file (UTF-8, as
// given); empty for a result that has no problem.
std::string recipe_in_file_message(const orvenit::RecipeInFile& result, std::string_view file_name);

}  // namespace form
