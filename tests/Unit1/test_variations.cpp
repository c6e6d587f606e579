// The grid of variations' rules, free of any toolkit: which pictures it
// shows, their recipes, the cells' order and keys, and its magnification.
#include <gtest/gtest.h>

#include <algorithm>

#include "Unit1/form/variations.h"
#include "picture/picture.h"
#include "picture/picture_font.h"
#include "picture/random_source.h"
#include "picture/recipe.h"

using namespace orvenit;

namespace {

// A picture with a sequence of its own, standing where a recipe leaves it.
struct Drawn {
    RandomSource source;
    Picture picture{picture_font(), source, platform::clBlack};
    explicit Drawn(const Recipe& recipe) { picture.draw(recipe); }
};

Recipe recipe_of(const char* text) { return *parse_recipe(text).recipe; }

class Grid : public testing::TestWithParam<const char*> {};

}  // namespace

// Cell i after n presses of "Ďalšie" is exactly the picture 9n + i + 1
// presses of F5 give: the same pixels, the same recipe; and opening the
// grid leaves the sequence it was opened from untouched.
TEST_P(Grid, CellsAreThePicturesOfThatManyPressesOfF5) {
    const Recipe opened = recipe_of(GetParam());
    const std::uint64_t program_sequence = program_random_source().count();
    form::VariationGrid grid(opened, picture_font(), platform::clBlack);
    Drawn f5(opened);
    for (int page = 0; page < 3; ++page) {
        if (page > 0) grid.next();
        EXPECT_EQ(grid.first(), 1u + 9u * std::uint64_t(page));
        for (int cell = 0; cell < form::grid_cells; ++cell) {
            f5.picture.kresli();
            EXPECT_EQ(grid.variation(cell), 9u * std::uint64_t(page) + std::uint64_t(cell) + 1u);
            EXPECT_EQ(grid.recipe(cell), f5.picture.recipe()) << "page " << page << " cell " << cell;
            EXPECT_TRUE(grid.picture(cell) == f5.picture.bitmap()) << "page " << page << " cell " << cell;
            // The recipe alone draws it again, as choosing it does.
            Drawn chosen(grid.recipe(cell));
            EXPECT_TRUE(chosen.picture.bitmap() == grid.picture(cell));
        }
    }
    EXPECT_EQ(grid.opened_on(), opened);
    EXPECT_EQ(program_random_source().count(), program_sequence);
}

INSTANTIATE_TEST_SUITE_P(Variations, Grid,
                         testing::Values("orv1.v10.l5.d2.s0.r0.f1",         // the first picture, black frame
                                         "orv1.v20.l-7.d40.s90.r12345.f0",  // random plants
                                         "orv1.v28.l20.d-50.s180.r18446744073709551600.f0",  // the sequence wraps
                                         "orv1.v3.l5.d0.s0.r7.f0"));  // nothing random: all alike

TEST(Variations, FirstPicturesVariationsAreBlueFramedAndDrawnOnFromItsSequence) {
    form::VariationGrid grid(recipe_of("orv1.v10.l5.d2.s0.r0.f1"), picture_font(), platform::clBlack);
    for (int cell = 0; cell < form::grid_cells; ++cell) {
        EXPECT_FALSE(grid.recipe(cell).first);
        // Each picture of ten segments with dlzka 2 draws 40 random values.
        EXPECT_EQ(grid.recipe(cell).drawn_before, 40u * std::uint64_t(cell + 1));
        EXPECT_EQ(grid.picture(cell).pixel(0, 0), platform::clBlue);
    }
}

TEST(Variations, CellsAreNamedByTheirVariationAndPickedByNumberKeys) {
    EXPECT_EQ(form::variation_name(3), "Variácia 3");
    EXPECT_EQ(form::variation_name(12), "Variácia 12");
    for (int cell = 0; cell < form::grid_cells; ++cell) EXPECT_EQ(form::cell_of_key(U'1' + char32_t(cell)), cell);
    for (char32_t other : {U'0', U'a', U'\n', U'\u0661' /* an Arabic-Indic 1 */, U'+'})
        EXPECT_EQ(form::cell_of_key(other), std::nullopt);
}

TEST(Variations, ArrowsMoveInReadingOrderAndStopAtTheEdges) {
    using M = form::GridMove;
    struct Case {
        int columns;
        int from;
        M move;
        int to;
    };
    //  0 1 2      0 1 2 3 4      0 1      0 1 2 3
    //  3 4 5      5 6 7 8        2 3      4 5 6 7
    //  6 7 8                     ...      8
    const Case cases[] = {
        {3, 4, M::left, 3},
        {3, 4, M::right, 5},
        {3, 4, M::up, 1},
        {3, 4, M::down, 7},
        {3, 3, M::left, 3},
        {3, 5, M::right, 5},
        {3, 2, M::right, 2},
        {3, 6, M::left, 6},
        {3, 1, M::up, 1},
        {3, 7, M::down, 7},
        {3, 0, M::up, 0},
        {3, 8, M::down, 8},
        {3, 2, M::down, 5},
        {3, 6, M::up, 3},
        {3, 5, M::first, 0},
        {3, 5, M::last, 8},
        {3, 8, M::last, 8},
        {3, 0, M::first, 0},
        {3, 0, M::right, 1},
        {3, 8, M::left, 7},
        // Five across, the second row one short: down from the last column stays.
        {5, 4, M::down, 4},
        {5, 3, M::down, 8},
        {5, 8, M::right, 8},
        {5, 4, M::right, 4},
        {5, 5, M::up, 0},
        {5, 5, M::left, 5},
        {5, 6, M::left, 5},
        {5, 2, M::last, 8},
        // Two across, as on a phone; four, the last row of one.
        {2, 7, M::down, 7},
        {2, 6, M::down, 8},
        {2, 8, M::right, 8},
        {2, 1, M::left, 0},
        {2, 3, M::up, 1},
        {4, 5, M::down, 5},
        {4, 4, M::down, 8},
        {4, 8, M::up, 4},
        {4, 3, M::right, 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(form::moved_cell(c.from, c.move, c.columns), c.to)
            << c.columns << " across: " << c.from << " " << int(c.move);
}

// The windows' frame (a focus frame and a caption to each cell, margins,
// the title bar and the buttons) and the page's at three device pixels to
// the CSS pixel, on common screens: the largest whole magnification whose
// cells fit, in the fewest columns; a laptop's 1280 x 800 and a phone scroll.
TEST(Variations, TheGridTakesTheShapeThatFitsTheScreen) {
    const form::GridFrame window{8, 8 + 17, 0, 8 + 16, 8 + 8 + 30 + 48};
    const form::GridFrame phone{3 * 8, 3 * (8 + 19), 3 * 4, 3 * 18, 3 * 62};
    struct Case {
        const char* screen;
        int width, height;
        form::GridFrame frame;
        int least;
        form::GridShape shape;
    };
    const Case cases[] = {
        {"1366 x 768, the most common laptop", 1366, 768, window, 1, {5, 2, 1, false}},
        {"1280 x 800", 1280, 800, window, 1, {4, 3, 1, true}},
        {"1920 x 1080", 1920, 1080, window, 1, {3, 3, 1, false}},
        {"1600 x 1200", 1600, 1200, window, 1, {3, 3, 1, false}},
        {"2600 x 2200", 2600, 2200, window, 1, {3, 3, 2, false}},
        {"3840 x 2160", 3840, 2160, window, 1, {3, 3, 2, false}},
        {"7680 x 4320", 7680, 4320, window, 1, {3, 3, 5, false}},
        {"smaller than one cell", 200, 300, window, 1, {1, 9, 1, true}},
        {"390 x 844 at 3, 160 CSS pixels a cell",
         1170,
         2532,
         phone,
         form::least_magnification(160, 3),
         {2, 5, 2, true}},
        {"the same phone held across", 2532, 1170, phone, form::least_magnification(160, 3), {4, 3, 2, true}},
    };
    for (const Case& c : cases) {
        const form::GridShape s = form::grid_shape(c.width, c.height, c.frame, c.least);
        EXPECT_EQ(s, c.shape) << c.screen << ": " << s.columns << " x " << s.rows << " at " << s.magnification
                              << (s.scrolls ? ", scrolling" : "");
        // Never wider than the screen; as high only where it scrolls.
        EXPECT_LE(form::cells_width(s, c.frame) + c.frame.width,
                  std::max(c.width, 256 + c.frame.width + c.frame.cell_width))
            << c.screen;
        if (!s.scrolls) {
            EXPECT_LE(form::cells_height(s, c.frame) + c.frame.height, c.height) << c.screen;
        }
    }
    EXPECT_EQ(form::least_magnification(160, 1), 1);
    EXPECT_EQ(form::least_magnification(160, 2), 2);    // 320 device pixels: 2 (512)
    EXPECT_EQ(form::least_magnification(256, 2), 2);    // exactly 2
    EXPECT_EQ(form::least_magnification(160, 1.6), 1);  // exactly 256
}
