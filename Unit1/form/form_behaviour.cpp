/*
 * Holds the window's rules apart from any toolkit: captions, slider limits, scaling,
 * magnification, recipe pasting, saving and error texts. The functions keep no state; they work
 * from their arguments and the constant tables. Layout and magnification both build on mul_div,
 * through Scale and scaled. Pasting and saving report failure by throwing std::runtime_error with
 * a message meant for the user.
 */
#include "Unit1/form/form_behaviour.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "picture/logo.h"
#include "picture/parameters.h"
#include "picture/recipe_in_file.h"
#include "platform/png_encoder.h"
#include "platform/quote.h"
#include "platform/safe_file.h"
#include "picture/svg.h"
#include "platform/utf8.h"

namespace form {

using namespace orvenit;

namespace {

// Far longer than any recipe; a longer text would only fill the error box.
constexpr std::size_t longest_recipe = 100;

// The range from '\t' to '\r' covers codes 9 to 13, which takes in the line breaks; the result
// does not depend on the locale.
bool is_space(unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Returns a view into the caller's text, so that text must outlive the result; a text of spaces
// alone gives an empty view.
std::string_view trimmed(std::string_view text) {
    while (!text.empty() && is_space(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && is_space(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

bool ends_with_ignoring_case(const std::string& text, const std::string& end) {
    // Needed before the comparison, which reads end.size() characters backwards from the end of
    // text.
    if (text.size() < end.size()) return false;
    return std::equal(end.rbegin(), end.rend(), text.rbegin(), [](char a, char b) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        return lower(a) == lower(b);
    });
}

}  // namespace

std::string caption(std::size_t parameter, std::int32_t value) {
    return std::string(parameters[parameter].prefix) + std::to_string(value);
}

std::string parameter_name(std::size_t parameter) {
    std::string_view name = trimmed(parameters[parameter].prefix);
    if (!name.empty() && name.back() == ':') name.remove_suffix(1);
    return std::string(name);
}

// The request is 64 bits wide so that a step beyond the 32-bit range is limited here instead of
// wrapping first.
std::int32_t slider_limit(std::size_t parameter, std::int64_t requested) {
    return std::int32_t(std::clamp<std::int64_t>(requested, parameters[parameter].min, parameters[parameter].max));
}

int mul_div(int a, int b, int c) {
    // The product is formed in 64 bits, so two large ints do not overflow. c must be positive.
    const std::int64_t p = std::int64_t(a) * b;
    // Adding c to the doubled size rounds halves up, and the sign is put back afterwards: 11 * 120
    // / 96 gives 2736 / 192 = 14, and -5 * 1 / 2 gives -3.
    const std::int64_t q = (2 * (p < 0 ? -p : p) + c) / (2 * std::int64_t(c));
    return int(p < 0 ? -q : q);
}

int Scale::operator()(int v) const { return changes() ? mul_div(v, text_height, designed_text_height) : v; }

int font_height_for_density(int dots_per_inch) { return mul_div(11, dots_per_inch, 96); }

Box scaled(const Scale& scale, const Box& box) {
    // Width and height are differences of scaled edges. At text height 17 a slider from 275 to 391
    // runs from 360 to 511, so it is 151 wide, where scaling 116 alone would give 152.
    const int left = scale(box.left), top = scale(box.top);
    return {left, top, scale(box.left + box.width) - left, scale(box.top + box.height) - top};
}

namespace {
// How many whole pictures fit into a box each way (at least 1).
int whole_fit(const Box& box) { return std::max(1, std::min(box.width, box.height) / orvenit::Picture::side); }
}  // namespace

int largest_magnification(const Scale& scale) { return whole_fit(scaled(scale, bevel_box)); }

int start_magnification(const Scale& scale) {
    return std::min(whole_fit(scaled(scale, picture_box)), largest_magnification(scale));
}

int shown_magnification(const Scale& scale, int remembered) {
    if (remembered <= 0) return start_magnification(scale);
    return std::min(remembered, largest_magnification(scale));
}

Box picture_place(const Scale& scale, int magnification) {
    const Box own = scaled(scale, picture_box);
    const int side = orvenit::Picture::side * magnification;
    // One box serves both directions: the picture has to fit in width and height to keep its own
    // place.
    return side <= own.width && side <= own.height ? own : scaled(scale, bevel_box);
}

int stepped_magnification(int current, MagnificationStep step, int largest) {
    switch (step) {
        // The inner max keeps the upper bound at 1 or more, because std::clamp is undefined when
        // its bounds are reversed.
        case MagnificationStep::larger: return std::clamp(current + 1, 1, std::max(1, largest));
        case MagnificationStep::smaller: return std::clamp(current - 1, 1, std::max(1, largest));
        case MagnificationStep::original: break;
    }
    return 1;
}

std::string magnification_text(int magnification) { return "×" + std::to_string(magnification); }

std::string window_title() { return std::string("Orvenit / ") + makers_mark; }

Recipe recipe_from_clipboard(std::string_view text) {
    text = trimmed(text);
    if (text.empty()) throw std::runtime_error("V schránke nie je text s receptom (napríklad orv1.v10.l5.d2.s0.r0.f1)");
    // Counts decoded characters instead of bytes, since a letter such as "á" takes two bytes in
    // UTF-8.
    const std::size_t characters = platform::decode_utf8(text).size();
    if (characters > longest_recipe)
        throw std::runtime_error("Text v schránke nie je recept: má " + std::to_string(characters) +
                                 " znakov, recept je krátky riadok (napríklad orv1.v10.l5.d2.s0.r0.f1)");
    const ParsedRecipe read = parse_recipe(text);
    if (!read.recipe) throw std::runtime_error("Text v schránke nie je recept: " + slovak_message(*read.error));
    return *read.recipe;
}

std::string with_extension(const std::string& path, const SaveFormat& format) {
    // The dot is part of the comparison: "a.PNG" stays as it is, while "apng" becomes "apng.png"
    // and "a.jpg" becomes "a.jpg.png".
    const std::string end = std::string(".") + format.extension;
    return ends_with_ignoring_case(path, end) ? path : path + end;
}

std::vector<unsigned char> picture_png(const Picture& picture, int magnification) {
    return platform::encode_png(picture.bitmap(), magnification, picture.colors(),
                                png_texts({picture.recipe(), std::nullopt, std::nullopt}));
}

void save_picture(const Picture& picture, const std::string& path, int magnification) {
    // The whole content is built in memory before anything is written, so a failure while encoding
    // leaves the target file untouched.
    std::vector<unsigned char> bytes;
    if (magnification) {
        bytes = picture_png(picture, magnification);
    } else {
        const std::string svg = recipe_svg(picture.recipe());
        bytes.assign(svg.begin(), svg.end());
    }
    // An empty error means the write succeeded.
    if (const platform::WriteError error = platform::write_file_safely(path, bytes); !error.empty())
        throw std::runtime_error("Obrázok sa nedá uložiť do " + platform::quoted(path) + ": " + error);
}

std::string error_text(const std::string& message) {
    std::string text = platform::escape_controls(message);
    // The cast matters where char is signed: the last byte of a letter like "á" would be negative
    // there and miss its full stop.
    if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') text += '.';
    return text;
}

}  // namespace form
