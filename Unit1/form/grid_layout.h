#pragma once
// Where the grid of variations puts its nine cells, whatever draws it: the
// Qt window, the Win32 window and the page (through its core) all ask this
// one rule, each in its own units (screen pixels, or the page's device
// pixels).
namespace form {

inline constexpr int grid_cells = 9;
// Room between the cells and around them, in screen pixels at any magnification.
inline constexpr int grid_gap = 8;

// What a window puts around the pictures, in the room's units.
struct GridFrame {
    int cell_width = 0;   // a cell besides its picture, across (its focus frame)
    int cell_height = 0;  // and down (its focus frame and its caption)
    int gap = 0;          // between two cells, either way
    int width = 0;        // around all the cells, across (margins, the window's frame)
    int height = 0;       // and down (margins, the title bar, the buttons)
};

struct GridShape {
    int columns = 3;
    int rows = 3;
    int magnification = 1;
    // Even so the cells are taller than the room: they scroll, and the
    // buttons stay in view beside them.
    bool scrolls = false;
    bool operator==(const GridShape&) const = default;
};

// The nine cells in reading order, columns across and as many rows as they
// take (the last one may be short), at the largest whole magnification, not
// below least, at which they fit the room with the frame, in the fewest
// columns that fit at it. When none fits at least: at least, in the most
// columns that fit across (one if none does), scrolling down.
GridShape grid_shape(int room_width, int room_height, const GridFrame& frame, int least_magnification = 1);
// The cells of a shape with the gaps between them, without frame.width and
// frame.height: the size of the area that scrolls.
int cells_width(const GridShape& shape, const GridFrame& frame);
int cells_height(const GridShape& shape, const GridFrame& frame);
// The smallest magnification at which a picture is at least the given
// number of CSS pixels wide on a screen of density device pixels each.
int least_magnification(int css_pixels, double density);

// Arrows move the selection in the grid and stop at its edges (and at the
// short last row's end); Home and End go to the first and the last cell.
enum class GridMove { left, right, up, down, first, last };
int moved_cell(int cell, GridMove move, int columns);

}  // namespace form
