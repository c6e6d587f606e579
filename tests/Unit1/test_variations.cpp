// The grid of variations' rules, free of any toolkit: which pictures it
// shows, their recipes, the cells' order and keys, and its magnification.
#include <gtest/gtest.h>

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
        int from;
        M move;
        int to;
    };
    //  0 1 2
    //  3 4 5
    //  6 7 8
    const Case cases[] = {
        {4, M::left, 3},  {4, M::right, 5}, {4, M::up, 1},    {4, M::down, 7},  {3, M::left, 3},
        {5, M::right, 5}, {2, M::right, 2}, {6, M::left, 6},  {1, M::up, 1},    {7, M::down, 7},
        {0, M::up, 0},    {8, M::down, 8},  {2, M::down, 5},  {6, M::up, 3},    {5, M::first, 0},
        {5, M::last, 8},  {8, M::last, 8},  {0, M::first, 0}, {0, M::right, 1}, {8, M::left, 7},
    };
    for (const Case& c : cases) EXPECT_EQ(form::moved_cell(c.from, c.move), c.to) << c.from << " " << int(c.move);
}

TEST(Variations, TheGridTakesTheLargestWholeMagnificationThatFits) {
    // Three pictures and four gaps across: 800 pixels at 1, 1568 at 2.
    EXPECT_EQ(form::grid_width(1), 800);
    EXPECT_EQ(form::grid_width(2), 1568);
    struct Case {
        int width, height, extra_width, extra_height, magnification;
    };
    const Case cases[] = {
        {1024, 768, 0, 60, 1},                          // a small screen
        {1920, 1080, 20, 80, 1},                        // 1000 pixels high is less than 1568
        {1600, 1700, 32, 100, 2},                       // exactly 1568 wide
        {1599, 1700, 32, 100, 1},                       // one pixel short
        {3840, 2160, 40, 120, 2},                       // 2040 high: 2 (3 needs 2336)
        {7680, 4320, 40, 120, 5}, {320, 640, 0, 0, 1},  // smaller than one: still 1
    };
    for (const Case& c : cases)
        EXPECT_EQ(form::grid_magnification(c.width, c.height, c.extra_width, c.extra_height), c.magnification)
            << c.width << "x" << c.height;
}
