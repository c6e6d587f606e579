#include "Unit1/form/variations.h"

#include "Unit1/form/language.h"

#include <algorithm>

namespace form {

std::string variation_name(std::uint64_t k) { return filled(Text::variation_name, {{"number", std::to_string(k)}}); }

std::optional<int> cell_of_key(char32_t key) {
    if (key >= U'1' && key <= U'9') return int(key - U'1');
    return std::nullopt;
}

int moved_cell(int cell, GridMove move) {
    const int column = cell % grid_side, row = cell / grid_side;
    switch (move) {
        case GridMove::left: return row * grid_side + std::max(column - 1, 0);
        case GridMove::right: return row * grid_side + std::min(column + 1, grid_side - 1);
        case GridMove::up: return std::max(row - 1, 0) * grid_side + column;
        case GridMove::down: return std::min(row + 1, grid_side - 1) * grid_side + column;
        case GridMove::first: return 0;
        case GridMove::last: break;
    }
    return grid_cells - 1;
}

int grid_width(int magnification) {
    return grid_side * orvenit::Picture::side * magnification + (grid_side + 1) * grid_gap;
}

int grid_magnification(int available_width, int available_height, int extra_width, int extra_height) {
    // The grid is square: the room is the smaller of the two.
    const int room = std::min(available_width - extra_width, available_height - extra_height);
    const int fits = (room - (grid_side + 1) * grid_gap) / (grid_side * orvenit::Picture::side);
    return std::max(fits, 1);
}

VariationGrid::VariationGrid(const orvenit::Recipe& picture, const platform::GlyphSource& font,
                             platform::Color text_color)
    : opened_on_(picture),
      drawing_(font, source_, text_color),
      pictures_(grid_cells, platform::Bitmap(orvenit::Picture::side, orvenit::Picture::side)),
      recipes_{} {
    // The picture again, on the grid's own copy: its values, its sequence and
    // its frame's colour; the redraws after it are the variations.
    drawing_.draw(picture);
    draw_nine();
}

void VariationGrid::next() {
    first_ += grid_cells;
    draw_nine();
}

void VariationGrid::draw_nine() {
    for (int cell = 0; cell < grid_cells; ++cell) {
        drawing_.kresli();
        pictures_[std::size_t(cell)] = drawing_.bitmap();
        recipes_[std::size_t(cell)] = drawing_.recipe();
    }
}

}  // namespace form
