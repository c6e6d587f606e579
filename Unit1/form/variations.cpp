#include "Unit1/form/variations.h"

#include "Unit1/form/language.h"

#include <algorithm>

namespace form {

std::string variation_name(std::uint64_t k) { return filled(Text::variation_name, {{"number", std::to_string(k)}}); }

std::optional<int> cell_of_key(char32_t key) {
    if (key >= U'1' && key <= U'9') return int(key - U'1');
    return std::nullopt;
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
    // Moves in step with the pictures, since variation() numbers a cell as first_ + cell.
    first_ += grid_cells;
    draw_nine();
}

void VariationGrid::draw_nine() {
    for (int cell = 0; cell < grid_cells; ++cell) {
        drawing_.kresli();
        pictures_[std::size_t(cell)] = drawing_.bitmap();
        // Both copies are taken before the next kresli changes drawing_, so a cell's recipe
        // belongs to its bitmap.
        recipes_[std::size_t(cell)] = drawing_.recipe();
    }
}

}  // namespace form
