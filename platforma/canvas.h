#pragma once
#include <functional>
#include <string_view>

#include "bitmap.h"
#include "glyph_source.h"

namespace platforma {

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

    // Called after every line, rectangle and text, so that whatever shows the
    // bitmap knows to repaint it.
    std::function<void()> on_change;

    Bitmap& bitmap() { return bitmap_; }
    const GlyphSource& font() const { return font_; }
    Point position() const { return position_; }

    void move_to(int x, int y) { position_ = {x, y}; }
    // From the current position up to, but not including, (x, y).
    void line_to(int x, int y);
    // Covers columns x1..x2-1 and rows y1..y2-1: outline in the pen colour,
    // inside in the brush colour.
    void rectangle(int x1, int y1, int x2, int y2);
    // The cell (text width by the font's full height) at (x, y) is filled with
    // the brush colour, the characters drawn on it in the font colour.
    void text_out(int x, int y, std::string_view utf8);
    int text_width(std::string_view utf8) const;

private:
    void changed() {
        if (on_change) on_change();
    }
    void fill_span(int y, int x1, int x2, Color c);  // columns x1..x2-1

    Bitmap& bitmap_;
    const GlyphSource& font_;
    Point position_;
};

}  // namespace platforma
