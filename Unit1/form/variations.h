#pragma once
// The grid of variations, whatever toolkit shows it: the next nine pictures
// of the current one side by side, to pick one. Variation k is the picture k
// presses of F5 would give: the same values drawn k times more from where the
// random sequence stands, drawn by the same kresli on a copy of the picture,
// so that the window's own picture and sequence stay as they are until one
// is chosen.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "picture/picture.h"
#include "picture/random_source.h"
#include "picture/recipe.h"
#include "raster/bitmap.h"
#include "raster/glyph_source.h"

namespace form {

// Nine cells, three across and three down, in reading order: cell i (from 0)
// stands in column i % 3 of row i / 3, and the number key i + 1 picks it.
inline constexpr int grid_side = 3;
inline constexpr int grid_cells = grid_side * grid_side;
// Room between the cells and around them, in screen pixels at any magnification.
inline constexpr int grid_gap = 8;

// A cell's name for a screen reader, by the variation it shows: "Variácia 3".
std::string variation_name(std::uint64_t k);
// The cell a typed character picks: '1' to '9', cells 0 to 8.
std::optional<int> cell_of_key(char32_t key);

// Arrows move the selection in the grid and stop at its edges; Home and End
// go to the first and the last cell.
enum class GridMove { left, right, up, down, first, last };
int moved_cell(int cell, GridMove move);

// The largest whole magnification, at least 1, at which the nine pictures,
// their gaps and what the window adds around them (its buttons, captions and
// frame) fit in the space available.
int grid_magnification(int available_width, int available_height, int extra_width, int extra_height);
// The grid's pictures and gaps at a magnification, without what the window adds.
int grid_width(int magnification);

// The nine pictures shown: variations first() .. first() + 8, drawn on a
// picture of the grid's own with a random sequence of its own.
class VariationGrid {
public:
    // Opened on the picture a recipe describes (the window's current one);
    // its cells' captions are drawn in text_color, as the window's are.
    VariationGrid(const orvenit::Recipe& picture, const platform::GlyphSource& font, platform::Color text_color);

    // The picture the grid was opened on.
    const orvenit::Recipe& opened_on() const { return opened_on_; }
    // The variation the first cell shows: 1, then 10, 19, … after each next().
    std::uint64_t first() const { return first_; }
    std::uint64_t variation(int cell) const { return first_ + std::uint64_t(cell); }
    const platform::Bitmap& picture(int cell) const { return pictures_[std::size_t(cell)]; }
    // What the window draws when the cell is chosen.
    const orvenit::Recipe& recipe(int cell) const { return recipes_[std::size_t(cell)]; }
    // "Ďalšie": the nine that follow.
    void next();

private:
    void draw_nine();

    orvenit::Recipe opened_on_;
    orvenit::RandomSource source_;
    orvenit::Picture drawing_;
    std::uint64_t first_ = 1;
    std::vector<platform::Bitmap> pictures_;  // grid_cells of them
    std::array<orvenit::Recipe, grid_cells> recipes_;
};

}  // namespace form
