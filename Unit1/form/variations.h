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

#include "Unit1/form/grid_layout.h"
#include "picture/picture.h"
#include "picture/random_source.h"
#include "picture/recipe.h"
#include "raster/bitmap.h"
#include "raster/glyph_source.h"

namespace form {

// Nine cells in reading order (Unit1/form/grid_layout.h): cell i (from 0)
// is the variation first() + i, and the number key i + 1 picks it.

// A cell's name for a screen reader, by the variation it shows: "Variácia 3".
std::string variation_name(std::uint64_t k);
// The cell a typed character picks: '1' to '9', cells 0 to 8.
std::optional<int> cell_of_key(char32_t key);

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
