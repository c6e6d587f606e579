/*
 * Turns pasted text into a recipe, settles the name and format a picture is saved under, and
 * produces the file's bytes. A failed paste or write is thrown as std::runtime_error with its text
 * taken from the catalogue, ready to be shown. The functions keep no state between calls. The
 * format lookups hand out references or pointers into save_formats, or the caller's own format
 * back, so nothing has to be freed.
 */
#include "Unit1/form/save_and_paste.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "Unit1/form/language.h"
#include "Unit1/form/recipe_messages.h"
#include "picture/recipe_in_file.h"
#include "picture/svg.h"
#include "raster/png_encoder.h"
#include "system/quote.h"
#include "system/safe_file.h"
#include "system/utf8.h"

namespace form {

using namespace orvenit;

namespace {

// Far longer than any recipe or link to one; a longer text would only fill
// the error box.
constexpr std::size_t longest_recipe = 500;

// ASCII only: the space and codes 9 to 13. The bytes of a longer UTF-8 character are all 128 or
// more, so trimming cannot cut one apart.
bool is_space(unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && is_space(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && is_space(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

// Compares backwards from the last character, folding A to Z only. The size test must come first,
// or the walk would run past the start of a shorter text.
bool ends_with_ignoring_case(const std::string& text, const std::string& end) {
    if (text.size() < end.size()) return false;
    return std::equal(end.rbegin(), end.rend(), text.rbegin(), [](char a, char b) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        return lower(a) == lower(b);
    });
}

}  // namespace

Recipe recipe_from_clipboard(std::string_view text) {
    text = trimmed(text);
    if (text.empty()) throw std::runtime_error(form::text(Text::no_recipe_on_clipboard));
    // The limit counts what decoding yields, not bytes: 300 two-byte letters measure 300, not 600.
    const std::size_t characters = platform::decode_utf8(text).size();
    if (characters > longest_recipe)
        throw std::runtime_error(filled(Text::clipboard_text_too_long, {{"count", std::to_string(characters)}}));
    const ParsedRecipe read = read_recipe(text);
    // The error is read only when there is no recipe, so read_recipe must set one of the two.
    if (!read.recipe)
        throw std::runtime_error(filled(Text::clipboard_not_recipe, {{"reason", recipe_message(*read.error)}}));
    return *read.recipe;
}

std::string with_extension(const std::string& path, const SaveFormat& format) {
    const std::string end = std::string(".") + format.extension;
    // For PNG, "a.PNG" stays as it is, while "a.svg" becomes "a.svg.png".
    return ends_with_ignoring_case(path, end) ? path : path + end;
}

std::vector<unsigned char> picture_png(const Picture& picture, int magnification) {
    return platform::encode_png(picture.bitmap(), magnification, picture.colors(),
                                png_texts({picture.recipe(), std::nullopt, std::nullopt}));
}

const SaveFormat& format_for_name(const std::string& path, const SaveFormat& chosen) {
    // Without a separator find_last_of gives npos, and npos + 1 wraps to 0, so the whole path is
    // the name.
    const std::string name = path.substr(path.find_last_of("/\\") + 1);
    for (const char* extension : {"png", "svg"}) {
        // Both extensions take four characters with the dot, so a name of size 4 is a bare ".png"
        // or ".svg" and counts as having no extension.
        if (!ends_with_ignoring_case(name, std::string(".") + extension) || name.size() == 4) continue;
        // Asked before the table, because several formats share "png": with PNG ×4 chosen "a.png"
        // stays ×4, with SVG chosen it gets the first PNG entry, ×1.
        if (std::string_view(chosen.extension) == extension) return chosen;
        for (const SaveFormat& f : save_formats)
            if (std::string_view(f.extension) == extension) return f;
    }
    // This may be the caller's own object, which must outlive the returned reference.
    return chosen;
}

std::string save_format_name(const SaveFormat& format) {
    // Magnifications 0 and 1 add no number. The names must stay distinct, since save_format_named
    // finds a format by comparing them.
    return std::string(format.extension) + (format.magnification > 1 ? std::to_string(format.magnification) : "");
}

const SaveFormat* save_format_named(std::string_view name) {
    for (const SaveFormat& f : save_formats)
        if (save_format_name(f) == name) return &f;
    return nullptr;
}

std::string folder_of(const std::string& path) {
    const auto cut = path.find_last_of("/\\");
    if (cut == std::string::npos) return {};
    // A separator at position 0 is kept, so "/a.png" gives "/" and not the empty text that means
    // no folder.
    return path.substr(0, cut == 0 ? 1 : cut);
}

void save_picture(const Picture& picture, const std::string& path, int magnification) {
    std::vector<unsigned char> bytes;
    if (magnification) {
        bytes = picture_png(picture, magnification);
    } else {
        const std::string svg = recipe_svg(picture.recipe());
        bytes.assign(svg.begin(), svg.end());
    }
    // The bytes are complete before the path is touched, so a failure while encoding leaves an
    // older file as it was. An empty error means written.
    if (const platform::WriteError error = platform::write_file_safely(path, bytes); !error.empty())
        throw std::runtime_error(filled(Text::cannot_save, {{"path", platform::quoted_path(path)}, {"reason", error}}));
}

}  // namespace form
