/*
 * Draws lines, rectangles and text into a bitmap, clipping everything to its edges, so callers may
 * pass coordinates outside it. Right and bottom ends are exclusive. Lines start at position_,
 * which line_to() and text_out() both move, so the order of calls matters. Filled areas go through
 * fill_span(), and changed() follows the drawing.
 */
#include "canvas.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "utf8.h"

namespace platforma {

namespace {
#if defined(__SIZEOF_INT128__)
using Wide = __int128;
#else
#error "the line drawer needs a 128-bit integer type"
#endif
}  // namespace

Canvas::Canvas(Bitmap& bitmap, const GlyphSource& font, Color font_color)
    : font_color(font_color), bitmap_(bitmap), font_(font) {}

// The end pixel is left out, so joined lines do not draw their common point twice. The position
// moves even when nothing is visible.
void Canvas::line_to(int x, int y) {
    const Point from = position_;
    position_ = {x, y};
    // Widened before subtracting, since the difference of two ints can overflow an int.
    const std::int64_t dx = std::int64_t(x) - from.x;
    const std::int64_t dy = std::int64_t(y) - from.y;
    if (dx == 0 && dy == 0) return;

    // Walk the major axis one pixel at a time; the minor coordinate of step t
    // is minor0 + t * dminor / steps rounded half up, kept as quotient and
    // remainder so that no step divides.
    const bool x_major = std::llabs(dx) >= std::llabs(dy);
    const std::int64_t steps = x_major ? std::llabs(dx) : std::llabs(dy);
    const std::int64_t major0 = x_major ? from.x : from.y;
    const std::int64_t minor0 = x_major ? from.y : from.x;
    const std::int64_t dir = (x_major ? dx : dy) > 0 ? 1 : -1;
    const std::int64_t dminor = x_major ? dy : dx;
    const std::int64_t major_size = x_major ? bitmap_.width() : bitmap_.height();
    const std::int64_t minor_size = x_major ? bitmap_.height() : bitmap_.width();

    // Steps whose major coordinate lies inside the bitmap.
    std::int64_t t_first = 0, t_last = steps - 1;
    if (dir > 0) {
        t_first = std::max<std::int64_t>(t_first, -major0);
        t_last = std::min<std::int64_t>(t_last, major_size - 1 - major0);
    } else {
        // Going left from x = 12 in a bitmap 10 wide, step 3 is the first inside (x = 9) and step
        // 12 the last possible (x = 0).
        t_first = std::max<std::int64_t>(t_first, major0 - (major_size - 1));
        t_last = std::min<std::int64_t>(t_last, major0);
    }
    if (t_first > t_last) return;

    // The first clipped step of a line across the whole int32 range needs up
    // to 66 bits here; the steps after it stay within 34.
    const std::int64_t denom = 2 * steps;
    // Adding steps, half of denom, gives the rounding. From (0,0) to (4,2) the remainder starts at
    // 4 of 8 and grows by 4, so the pixels are (0,0), (1,1), (2,1), (3,2).
    const Wide num = Wide(2) * t_first * dminor + steps;
    std::int64_t q = std::int64_t(num / denom);
    std::int64_t r = std::int64_t(num % denom);
    // Division truncates toward zero but rounding half up needs the floor: -3 / 8 gives 0
    // remainder -3, corrected to -1 remainder 5.
    if (r < 0) {
        r += denom;
        --q;
    }
    const std::int64_t step_r = 2 * dminor;
    for (std::int64_t t = t_first; t <= t_last; ++t) {
        const std::int64_t major = major0 + dir * t;
        const std::int64_t minor = minor0 + q;
        // Only the major axis was clipped beforehand, so the minor one is tested at each step.
        if (minor >= 0 && minor < minor_size) {
            if (x_major)
                bitmap_.set_pixel(int(major), int(minor), pen.color);
            else
                bitmap_.set_pixel(int(minor), int(major), pen.color);
        }
        // The minor axis never moves further than the major one, so step_r is at most denom in
        // size and one correction is enough.
        r += step_r;
        if (r >= denom) {
            r -= denom;
            ++q;
        } else if (r < 0) {
            r += denom;
            --q;
        }
    }
    changed();
}

// Fills x1 up to but not including x2; a span that is empty after clipping draws nothing.
void Canvas::fill_span(int y, int x1, int x2, Color c) {
    if (y < 0 || y >= bitmap_.height()) return;
    x1 = std::max(x1, 0);
    x2 = std::min(x2, bitmap_.width());
    if (x1 >= x2) return;
    Color* row = bitmap_.row(y);
    std::fill(row + x1, row + x2, c);
}

void Canvas::rectangle(int x1, int y1, int x2, int y2) {
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    if (x1 == x2 || y1 == y2) return;
    const int last_x = x2 - 1;
    const int last_y = y2 - 1;
    // Only visible rows are walked, however tall the rectangle is.
    const int y_begin = std::max(y1, 0);
    const int y_end = std::min(y2, bitmap_.height());
    for (int y = y_begin; y < y_end; ++y) {
        if (y == y1 || y == last_y) {
            fill_span(y, x1, x2, pen.color);
            continue;
        }
        fill_span(y, x1, x1 + 1, pen.color);
        // From x1 = 2 to x2 = 6 the pen takes columns 2 and 5, the brush 3 and 4. At a width of 1
        // or 2 this span is empty.
        fill_span(y, x1 + 1, last_x, brush.color);
        if (last_x > x1) fill_span(y, last_x, x2, pen.color);
    }
    changed();
}

int Canvas::text_width(std::string_view utf8) const {
    return font_.text_width(decode_utf8(utf8));
}

void Canvas::text_out(int x, int y, std::string_view utf8) {
    const std::u32string text = decode_utf8(utf8);
    const int width = font_.text_width(text);
    // The whole background goes first, so that no cell erases ink a neighboring glyph extends into
    // it.
    for (int row = 0; row < font_.cell_height(); ++row) fill_span(y + row, x, x + width, brush.color);

    const int baseline = y + font_.ascent();
    int pen_x = x;
    for (char32_t c : text) {
        const Glyph& g = font_.glyph(c);
        for (int r = 0; r < g.rows; ++r) {
            // y is the top of the cell and g.top counts up from the baseline: with y = 10, an
            // ascent of 9 and a top of 7, ink starts at row 12.
            const int py = baseline - g.top + r;
            for (int col = 0; col < g.width; ++col) {
                const int px = pen_x + g.left + col;
                if (g.ink[std::size_t(r) * std::size_t(g.width) + std::size_t(col)] && bitmap_.contains(px, py))
                    bitmap_.set_pixel(px, py, font_color);
            }
        }
        pen_x += g.advance;
    }
    position_ = {x + width, y};
    changed();
}

}  // namespace platforma
