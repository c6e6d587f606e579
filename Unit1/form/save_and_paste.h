#pragma once
// What the window's paste and save commands do with their text and file,
// whatever toolkit asks for them: a pasted text read as a recipe, and the
// picture written as PNG or SVG, each carrying its recipe.
#include <string>
#include <string_view>
#include <vector>

#include "picture/picture.h"
#include "picture/recipe.h"

namespace form {

// The recipe a pasted text holds; throws std::runtime_error with the error
// box's text when it holds none.
orvenit::Recipe recipe_from_clipboard(std::string_view text);

// Saving: the formats offered, the first name suggested, the file's bytes.
struct SaveFormat {
    const char* filter;     // as the dialog lists it
    const char* pattern;    // the names it shows
    const char* extension;  // without the dot
    int magnification;      // 0 for SVG
};
inline constexpr SaveFormat save_formats[] = {
    {"PNG ×1 (*.png)", "*.png", "png", 1}, {"PNG ×2 (*.png)", "*.png", "png", 2}, {"PNG ×4 (*.png)", "*.png", "png", 4},
    {"PNG ×8 (*.png)", "*.png", "png", 8}, {"SVG (*.svg)", "*.svg", "svg", 0},
};
// The path with the format's extension added unless it ends in it already
// (in any case).
std::string with_extension(const std::string& path, const SaveFormat& format);
// The format a name typed in the dialog asks for: its own extension (.png,
// .svg, in any case) chooses whatever filter is chosen, the filter's format
// when it has that extension, else the first format that does; a name with
// neither takes the filter's.
const SaveFormat& format_for_name(const std::string& path, const SaveFormat& chosen);
// A format as the choice is remembered ("png", "png2", "svg"), and back:
// the format so named, or nullptr.
std::string save_format_name(const SaveFormat& format);
const SaveFormat* save_format_named(std::string_view name);
// The folder of a path ("" when it names none): what the dialog opens in
// next time.
std::string folder_of(const std::string& path);
// The names under which the last folder and format are remembered.
inline constexpr const char* save_folder_setting = "save_folder";
inline constexpr const char* save_format_setting = "save_format";
// The picture as a PNG file magnified that many times, carrying its recipe,
// as Ctrl+S saves it and Ctrl+C puts it on the clipboard.
std::vector<unsigned char> picture_png(const orvenit::Picture& picture, int magnification);
// The picture as a PNG magnified that many times, or for 0 as an SVG, written
// whole to path (UTF-8) or not at all; throws std::runtime_error naming the
// path and the system's reason.
void save_picture(const orvenit::Picture& picture, const std::string& path, int magnification);

}  // namespace form
