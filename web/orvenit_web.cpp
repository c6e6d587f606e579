// The picture core for the page: the same Picture the window draws through,
// driven from JavaScript one call per slider change.
#include <emscripten/emscripten.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Unit1/form/language.h"
#include "Unit1/form/recipe_messages.h"
#include "picture/picture.h"
#include "picture/parameters.h"
#include "picture/picture_font.h"
#include "picture/recipe.h"
#include "picture/recipe_in_file.h"
#include "picture/svg.h"
#include "system/quote.h"

using namespace orvenit;

namespace {

Picture& picture() {
    static Picture k(picture_font(), program_random_source(), platform::clBlack);
    return k;
}

std::string& text() {
    static std::string t;
    return t;
}

std::vector<platform::Color>& colors() {
    static std::vector<platform::Color> c;
    return c;
}

// What JavaScript hands in, with its length: a text from the address may hold
// a NUL, which must reach the parser rather than end the text early.
std::string& input() {
    static std::string t;
    return t;
}

// The name of the file being opened, for its messages.
std::string& file_name() {
    static std::string t;
    return t;
}

bool& opened_variations() {
    static bool v = false;
    return v;
}

}  // namespace

extern "C" {

// The first picture, as the window draws it at start.
EMSCRIPTEN_KEEPALIVE void orvenit_start() { picture().kresli(); }

// The parameter table, so that the page's sliders take their names, ranges
// and captions from the same place as the window's.
EMSCRIPTEN_KEEPALIVE int orvenit_parameter_count() { return int(parameters.size()); }
EMSCRIPTEN_KEEPALIVE const char* orvenit_name(int p) { return parameters[std::size_t(p)].name.data(); }
EMSCRIPTEN_KEEPALIVE const char* orvenit_prefix(int p) { return parameters[std::size_t(p)].prefix.data(); }
EMSCRIPTEN_KEEPALIVE int orvenit_min(int p) { return parameters[std::size_t(p)].min; }
EMSCRIPTEN_KEEPALIVE int orvenit_max(int p) { return parameters[std::size_t(p)].max; }

EMSCRIPTEN_KEEPALIVE int orvenit_value(int p) { return picture().field(std::size_t(p)); }

// A slider moved: a redraw only when the value really changed, as the
// window's handler is only called then. Returns 1 when it redrew.
EMSCRIPTEN_KEEPALIVE int orvenit_set(int p, int value) { return picture().move_slider(std::size_t(p), value); }

EMSCRIPTEN_KEEPALIVE void orvenit_again() { picture().kresli(); }

// 0xFFRRGGBB pixels, 256 x 256, row by row.
EMSCRIPTEN_KEEPALIVE const std::uint32_t* orvenit_pixels() { return picture().bitmap().data(); }

// The picture's colours, ascending, as the renderer's PNG palette: the count
// here, the 0xFFRRGGBB words from orvenit_color_data.
EMSCRIPTEN_KEEPALIVE int orvenit_colors() {
    colors() = picture().colors();
    return int(colors().size());
}

EMSCRIPTEN_KEEPALIVE const std::uint32_t* orvenit_color_data() { return colors().data(); }

EMSCRIPTEN_KEEPALIVE const char* orvenit_recipe() {
    text() = write_recipe(picture().recipe());
    return text().c_str();
}

// The language of the messages below and of the view of how a picture
// grows, by its code ("sk", "en", "cs"), length bytes of the page's input
// (orvenit_input): the windows' catalogue, as the page's own texts are.
EMSCRIPTEN_KEEPALIVE void orvenit_language(const char* code, int length) {
    if (const auto language = form::language_of_code({code, std::size_t(length > 0 ? length : 0)}))
        form::set_language(*language);
}

// Room for length bytes of UTF-8, for JavaScript to fill before orvenit_load.
EMSCRIPTEN_KEEPALIVE char* orvenit_input(int length) {
    input().assign(std::size_t(length), '\0');
    return input().data();
}

// Draws what the recipe in the input describes; returns "" or the reason it
// was refused.
EMSCRIPTEN_KEEPALIVE const char* orvenit_load() {
    const ParsedRecipe parsed = read_recipe(input());
    if (parsed.recipe) picture().draw(*parsed.recipe);
    if (parsed.recipe) text().clear();
    else text() = form::recipe_message(*parsed.error);
    return text().c_str();
}

// Opening a picture file in the browser (nothing is uploaded): the most of a
// file's first bytes JavaScript reads, however large the file is.
EMSCRIPTEN_KEEPALIVE int orvenit_head_limit() { return int(recipe_head_limit); }
// A file up to this size is given whole, so that a PNG's chunks after its
// image data are walked as the windows walk them; a larger one only by its
// head. Far more than any PNG of the picture, however magnified or re-saved.
EMSCRIPTEN_KEEPALIVE int orvenit_whole_file_limit() { return 16 << 20; }
// The input is the file's name, for the messages that follow.
EMSCRIPTEN_KEEPALIVE void orvenit_name_file() { file_name() = input(); }
// The input holds the file's first bytes (the whole file when whole is 1;
// beyond the head limit only then):
// draws the picture its recipe describes (a sweep's first frame) and returns
// "", or returns why the file gives none, naming it. The same
// reader as the windows' and the renderer's.
EMSCRIPTEN_KEEPALIVE const char* orvenit_open_file(int whole) {
    const std::string& head = input();
    const RecipeInFile read = read_recipe_in_file({reinterpret_cast<const unsigned char*>(head.data()), head.size()},
                                                  whole != 0);
    opened_variations() = !read.problem && read.carried && read.carried->variations;
    if (!read.problem && read.carried) picture().draw(read.carried->recipe);
    if (!read.problem) text().clear();
    else text() = form::recipe_in_file_message(read, file_name());
    return text().c_str();
}
// Whether the file opened last was a sheet of the grid of variations, whose
// picture it drew: the page shows that grid again.
EMSCRIPTEN_KEEPALIVE int orvenit_opened_variations() { return opened_variations() ? 1 : 0; }

// The input as a message echoes it, escaped by the same table as every
// message of the programs.
EMSCRIPTEN_KEEPALIVE const char* orvenit_quoted() {
    text() = platform::quoted(input());
    return text().c_str();
}

// The PNG's text chunks (the software, the recipe), as every PNG of the
// programs carries them: their count, then each one's keyword and text.
EMSCRIPTEN_KEEPALIVE int orvenit_png_text_count() {
    return int(png_texts({picture().recipe(), std::nullopt, std::nullopt}).size());
}
EMSCRIPTEN_KEEPALIVE const char* orvenit_png_keyword(int i) {
    text() = png_texts({picture().recipe(), std::nullopt, std::nullopt}).at(std::size_t(i)).keyword;
    return text().c_str();
}
EMSCRIPTEN_KEEPALIVE const char* orvenit_png_text(int i) {
    text() = png_texts({picture().recipe(), std::nullopt, std::nullopt}).at(std::size_t(i)).text;
    return text().c_str();
}

EMSCRIPTEN_KEEPALIVE const char* orvenit_svg() {
    text() = recipe_svg(picture().recipe());
    return text().c_str();
}

}  // extern "C"
