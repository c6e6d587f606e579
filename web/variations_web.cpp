// The grid of variations for the page: variation k is the picture k presses
// of "Nová variácia" would give, drawn by the same kresli on a picture and a
// random sequence of the grid's own, so that the page's picture and sequence
// stay as they are until one is chosen (by its recipe, as a link is followed).
#include <emscripten/emscripten.h>

#include <cstdint>
#include <string>

#include "Unit1/form/grid_layout.h"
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

// The windows' rule for where the nine cells stand (Unit1/form/grid_layout.h),
// in device pixels: columns + 16 x rows + 256 x magnification, plus 1 << 24
// when the cells scroll.
EMSCRIPTEN_KEEPALIVE int orvenit_grid_shape(int room_width, int room_height, int cell_width, int cell_height, int gap,
                                            int width, int height, int least) {
    const form::GridShape s = form::grid_shape(room_width, room_height, {cell_width, cell_height, gap, width, height},
                                               least);
    return s.columns + 16 * s.rows + 256 * s.magnification + (s.scrolls ? 1 << 24 : 0);
}

// The smallest magnification at which a picture is css_pixels wide or more.
EMSCRIPTEN_KEEPALIVE int orvenit_grid_least_magnification(int css_pixels, double density) {
    return form::least_magnification(css_pixels, density);
}

// The cell an arrow (0 left, 1 right, 2 up, 3 down, 4 Home, 5 End) goes to.
EMSCRIPTEN_KEEPALIVE int orvenit_grid_moved_cell(int cell, int move, int columns) {
    return form::moved_cell(cell, form::GridMove(move), columns);
}

}  // extern "C"
