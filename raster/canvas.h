#pragma once
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "raster/bitmap.h"
#include "raster/glyph_source.h"

namespace platform {

struct Pen {
    Color color = clBlack;  // always one pixel wide, solid, replacing the pixel
};

struct Brush {
    Color color = clWhite;  // always solid
};

struct Point {
    int x = 0;
    int y = 0;
    bool operator==(const Point&) const = default;
};

// Drawing on a bitmap with a pen, a brush and a font. Everything is clipped
// to the bitmap; coordinates are never refused.
class Canvas {
public:
    Canvas(Bitmap& bitmap, const GlyphSource& font, Color font_color);

    Pen pen;
    Brush brush;
    Color font_color;

    Bitmap& bitmap() { return bitmap_; }
    const GlyphSource& font() const { return font_; }
    Point position() const { return position_; }

    void move_to(int x, int y) {
        position_.x = x;
        position_.y = y;
    }
    // From the current position up to, but not including, (x, y).
    void line_to(int x, int y) {
        // Field by field: move_to has just stored them one by one, and a
        // load of both at once would wait for those stores to reach the cache.
        const int from_x = position_.x, from_y = position_.y;
        position_.x = x;
        position_.y = y;
        // Nearly every line of a picture has both ends inside it.
        const unsigned w = unsigned(bitmap_.width()), h = unsigned(bitmap_.height());
        if (unsigned(from_x) < w && unsigned(x) < w && unsigned(from_y) < h && unsigned(y) < h)
            line_inside(from_x, from_y, x, y);
        else line_clipped(from_x, from_y, x, y);
    }
    // A vertical line at each of the columns xs, from (x, y1) up to, but not
    // including, (x, y2): the pixels of move_to(x, y1), line_to(x, y2) for
    // each x in turn, and the position where the last leaves it. They are
    // drawn a row at a time across all the columns: a column at a time takes
    // a new cache line at every pixel and is several times slower.
    void vertical_lines(std::span<const int> xs, int y1, int y2);
    // Covers columns x1..x2-1 and rows y1..y2-1: outline in the pen color,
    // inside in the brush color.
    void rectangle(int x1, int y1, int x2, int y2);
    // The cell (text width by the font's full height) at (x, y) is filled with
    // the brush color, the characters drawn on it in the font color.
    void text_out(int x, int y, std::string_view utf8);
    int text_width(std::string_view utf8) const;

private:
    // A text's cell as text_out leaves it: the brush with the characters on
    // it, and any ink that falls outside the cell (relative to its corner).
    struct TextCell {
        std::string text;
        Color brush;
        Color font;
        int width;
        std::vector<Color> pixels;  // width * the font's cell height
        std::vector<Point> outside;
    };

    void fill_span(int y, int x1, int x2, Color c);  // columns x1..x2-1
    void line_inside(int x1, int y1, int x2, int y2);
    void line_clipped(int from_x, int from_y, int x, int y);
    // count pixels from index i on, the major step every time and the minor
    // one too whenever error, adding add each time, reaches denom.
    void run(std::ptrdiff_t i, std::ptrdiff_t major_step, std::ptrdiff_t minor_step, std::int64_t count,
             std::int64_t error, std::int64_t add, std::int64_t denom);
    const TextCell& text_cell(std::string_view utf8);

    Bitmap& bitmap_;
    const GlyphSource& font_;
    Point position_;
    // The captions of a picture are the same few texts every time; each is
    // rendered once and copied row by row after that.
    std::vector<TextCell> text_cells_;
    std::size_t next_evicted_ = 0;
};

}  // namespace platform
