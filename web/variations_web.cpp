// The grid of variations for the page: variation k is the picture k presses
// of "Nová variácia" would give, drawn by the same kresli on a picture and a
// random sequence of the grid's own, so that the page's picture and sequence
// stay as they are until one is chosen (by its recipe, as a link is followed).
#include <emscripten/emscripten.h>

#include <cstdint>
#include <string>

#include "picture/picture.h"
#include "picture/picture_font.h"
#include "picture/random_source.h"
#include "picture/recipe.h"

using namespace orvenit;

namespace {

struct Grid {
    RandomSource source;
    Picture picture{picture_font(), source, platform::clBlack};
};

Grid& grid() {
    static Grid g;
    return g;
}

std::string& recipe_text() {
    static std::string t;
    return t;
}

}  // namespace

extern "C" {

// The page's current recipe (orvenit_web.cpp).
const char* orvenit_recipe();

// The grid opened on the page's picture: drawn again on the grid's own copy,
// values, sequence and frame, so that each next picture is a variation.
EMSCRIPTEN_KEEPALIVE void orvenit_variations_open() {
    if (const ParsedRecipe current = parse_recipe(orvenit_recipe()); current.recipe)
        grid().picture.draw(*current.recipe);
}

// The next variation, drawn.
EMSCRIPTEN_KEEPALIVE void orvenit_variation_next() { grid().picture.kresli(); }

// Its 0xFFRRGGBB pixels, 256 x 256, row by row, and its recipe.
EMSCRIPTEN_KEEPALIVE const std::uint32_t* orvenit_variation_pixels() { return grid().picture.bitmap().data(); }
EMSCRIPTEN_KEEPALIVE const char* orvenit_variation_recipe() {
    recipe_text() = write_recipe(grid().picture.recipe());
    return recipe_text().c_str();
}

}  // extern "C"
