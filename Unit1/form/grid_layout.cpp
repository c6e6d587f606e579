/*
 * Chooses how nine picture cells fill a room and moves a selection among them. grid_shape measures
 * each candidate with cells_width and cells_height, so a caller that sizes its area with the same
 * two functions agrees with the choice. Only when no candidate fits does it return a scrolling
 * shape, for which height is no longer checked.
 */
#include "Unit1/form/grid_layout.h"

#include <algorithm>
#include <cmath>

#include "picture/picture.h"

namespace form {

namespace {

constexpr int side = orvenit::Picture::side;

GridShape shape_of(int columns, int magnification, bool scrolls) {
    // Rounds up so that a short last row counts: 9 cells in 4 columns give (9 + 3) / 4 = 3 rows.
    return {columns, (grid_cells + columns - 1) / columns, magnification, scrolls};
}

bool fits_across(const GridShape& s, const GridFrame& f, int room_width) {
    return cells_width(s, f) + f.width <= room_width;
}

}  // namespace

int cells_width(const GridShape& s, const GridFrame& f) {
    return s.columns * (side * s.magnification + f.cell_width) + (s.columns - 1) * f.gap;
}

int cells_height(const GridShape& s, const GridFrame& f) {
    return s.rows * (side * s.magnification + f.cell_height) + (s.rows - 1) * f.gap;
}

GridShape grid_shape(int room_width, int room_height, const GridFrame& frame, int least) {
    least = std::max(least, 1);
    // No picture wider than the room: the largest magnification to try.
    const int most = std::max(least, room_width / side);
    // The loop order is the rule: size is tried before column count, so the first fit can be
    // returned at once.
    for (int m = most; m >= least; --m)
        for (int columns = 1; columns <= grid_cells; ++columns) {
            const GridShape s = shape_of(columns, m, false);
            if (fits_across(s, frame, room_width) && cells_height(s, frame) + frame.height <= room_height) return s;
        }
    GridShape s = shape_of(1, least, true);
    for (int columns = grid_cells; columns > 1; --columns)
        if (fits_across(shape_of(columns, least, true), frame, room_width)) {
            s = shape_of(columns, least, true);
            break;
        }
    return s;
}

int least_magnification(int css_pixels, double density) {
    // The small tolerance keeps k where css_pixels * density / side is k rounded.
    return std::max(1, int(std::ceil(css_pixels * density / side - 1e-9)));
}

int moved_cell(int cell, GridMove move, int columns) {
    // Keeps the remainder below from dividing by zero.
    columns = std::clamp(columns, 1, grid_cells);
    const int column = cell % columns;
    switch (move) {
        case GridMove::left: return column > 0 ? cell - 1 : cell;
        case GridMove::right: return column + 1 < columns && cell + 1 < grid_cells ? cell + 1 : cell;
        case GridMove::up: return cell >= columns ? cell - columns : cell;
        // Stays put when no cell lies directly below: with 4 columns, cell 5 would go to 9, which
        // does not exist, although cell 8 is in the next row.
        case GridMove::down: return cell + columns < grid_cells ? cell + columns : cell;
        case GridMove::first: return 0;
        case GridMove::last: break;
    }
    return grid_cells - 1;
}

}  // namespace form
