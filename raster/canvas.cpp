#include "raster/canvas.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "system/utf8.h"

#if defined(_WIN32) && defined(__x86_64__)
#include <intrin.h>
#endif

namespace platform {

namespace {
#if defined(__SIZEOF_INT128__)
using Wide = __int128;
#else
#error "the line drawer needs a 128-bit integer type"
#endif

// n pixels of color c from p on. A color whose four bytes are all the same
// (white, above all) goes at memset's speed; any other is a plain fill, which
// the compiler turns into wide stores. On 64-bit Windows the processor's own
// string store fills any color: the C runtime's memset there (msvcrt, and
// Wine's) is a fifth slower than glibc's for the picture's blocks.
void fill_pixels(Color* p, std::size_t n, Color c) {
#if defined(_WIN32) && defined(__x86_64__)
    static_assert(sizeof(unsigned long) == sizeof(Color));
    __stosd(reinterpret_cast<unsigned long*>(p), c, n);
#else
    const unsigned char byte = static_cast<unsigned char>(c);
    if (c == Color(byte) * 0x01010101u) std::memset(p, byte, n * sizeof(Color));
    else std::fill_n(p, n, c);
#endif
}

// Quotient rounded down and remainder in 0 .. denom - 1, for denom > 0.
struct Divided {
    std::int64_t q;
    std::int64_t r;
};

Divided divide_down(Wide num, std::int64_t denom) {
    Divided d{std::int64_t(num / denom), std::int64_t(num % denom)};
    if (d.r < 0) {
        d.r += denom;
        --d.q;
    }
    return d;
}

// The caption cells kept at most: a picture has five, a contact sheet one per
// frame, and a sheet's texts each come once.
constexpr std::size_t max_text_cells = 16;

}  // namespace

Canvas::Canvas(Bitmap& bitmap, const GlyphSource& font, Color font_color)
    : font_color(font_color), bitmap_(bitmap), font_(font) {}

void Canvas::line_inside(int x1, int y1, int x2, int y2) {
    // The rule of line_clipped, with every step inside: the minor coordinate
    // of step t is minor0 + t * dminor / steps rounded half up.
    const int dx = x2 - x1, dy = y2 - y1;
    const int adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
    const bool x_major = adx >= ady;
    const std::int64_t steps = x_major ? adx : ady;
    if (steps == 0) return;
    const std::ptrdiff_t width = bitmap_.width();
    const std::ptrdiff_t step_x = dx < 0 ? -1 : 1, step_y = dy < 0 ? -width : width;
    const std::ptrdiff_t i = std::ptrdiff_t(y1) * width + x1;
    const std::int64_t dminor = x_major ? dy : dx;
    if (dminor == 0 && x_major) {
        // A row: one fill.
        fill_pixels(bitmap_.row(y1) + std::min(x1, x2 + 1), std::size_t(steps), pen.color);
        return;
    }
    run(i, x_major ? step_x : step_y, x_major ? step_y : step_x, steps, dminor < 0 ? steps - 1 : steps,
        2 * (x_major ? ady : adx), 2 * steps);
}

void Canvas::line_clipped(int from_x, int from_y, int x, int y) {
    const std::int64_t dx = std::int64_t(x) - from_x;
    const std::int64_t dy = std::int64_t(y) - from_y;
    if (dx == 0 && dy == 0) return;

    // Walk the major axis one pixel at a time; the minor coordinate of step t
    // is minor0 + t * dminor / steps rounded half up, kept as quotient and
    // remainder so that no step divides.
    const bool x_major = std::llabs(dx) >= std::llabs(dy);
    const std::int64_t steps = x_major ? std::llabs(dx) : std::llabs(dy);
    const std::int64_t major0 = x_major ? from_x : from_y;
    const std::int64_t minor0 = x_major ? from_y : from_x;
    const std::int64_t minor_end = x_major ? y : x;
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
        t_first = std::max<std::int64_t>(t_first, major0 - (major_size - 1));
        t_last = std::min<std::int64_t>(t_last, major0);
    }
    if (t_first > t_last) return;

    // The first clipped step of a line across the whole int32 range needs up
    // to 66 bits here; the steps after it stay within 34.
    const std::int64_t denom = 2 * steps;
    const auto at = [&](std::int64_t t) {
        const Wide num = Wide(2) * t * dminor + steps;
        // Most clipped lines are short enough for a plain 64-bit division.
        constexpr std::int64_t narrow = std::int64_t(1) << 30;
        if (steps < narrow && dminor > -narrow && dminor < narrow) {
            const std::int64_t n = std::int64_t(num);
            Divided d{n / denom, n % denom};
            if (d.r < 0) {
                d.r += denom;
                --d.q;
            }
            return d;
        }
        return divide_down(num, denom);
    };
    auto [q, r] = at(t_first);

    // The minor coordinate only ever moves toward the end point's, so when
    // the first drawn step and the end (or else the last drawn step) are
    // inside, every step is, and none needs testing.
    const auto inside = [minor_size](std::int64_t m) { return m >= 0 && m < minor_size; };
    const bool unclipped = inside(minor0 + q) && (inside(minor_end) || inside(minor0 + at(t_last).q));
    if (unclipped) {
        const std::ptrdiff_t width = bitmap_.width();
        const std::int64_t major = major0 + dir * t_first, minor = minor0 + q;
        const std::int64_t count = t_last - t_first + 1;
        if (dminor == 0 && x_major) {
            fill_pixels(bitmap_.row(int(minor)) + (dir > 0 ? major : major - (count - 1)), std::size_t(count),
                        pen.color);
            return;
        }
        const std::ptrdiff_t i = x_major ? minor * width + major : major * width + minor;
        const std::ptrdiff_t major_step = x_major ? dir : dir * width;
        const std::ptrdiff_t minor_step = (dminor < 0 ? -1 : 1) * (x_major ? width : 1);
        // The remainder as a count up to denom whichever way the minor
        // coordinate goes: r < 0 after adding a negative 2 * dminor is the
        // same as denom - 1 - r reaching denom after adding its size.
        run(i, major_step, minor_step, count, dminor >= 0 ? r : denom - 1 - r, 2 * std::llabs(dminor), denom);
        return;
    }

    const std::int64_t step_r = 2 * dminor;
    for (std::int64_t t = t_first; t <= t_last; ++t) {
        const std::int64_t major = major0 + dir * t;
        const std::int64_t minor = minor0 + q;
        if (minor >= 0 && minor < minor_size) {
            if (x_major) bitmap_.set_pixel(int(major), int(minor), pen.color);
            else bitmap_.set_pixel(int(minor), int(major), pen.color);
        }
        r += step_r;
        if (r >= denom) {
            r -= denom;
            ++q;
        } else if (r < 0) {
            r += denom;
            --q;
        }
    }
}

void Canvas::run(std::ptrdiff_t i, std::ptrdiff_t major_step, std::ptrdiff_t minor_step, std::int64_t count,
                 std::int64_t error, std::int64_t add, std::int64_t denom) {
    // Indices, not pointers, so that the step after the last one points
    // nowhere in particular without leaving the array.
    Color* const pixels = bitmap_.row(0);
    const Color c = pen.color;
    if (add == 0) {
        // A column (a row is one fill before it gets here).
        for (; count > 0; --count, i += major_step) pixels[i] = c;
        return;
    }
    for (; count > 0; --count) {
        pixels[i] = c;
        error += add;
        const bool step = error >= denom;
        if (step) error -= denom;
        i += major_step + (step ? minor_step : 0);
    }
}

void Canvas::vertical_lines(std::span<const int> xs, int y1, int y2) {
    if (xs.empty()) return;
    position_ = {xs.back(), y2};
    // Rows y1 .. y2 - 1 going down, y1 .. y2 + 1 going up; the order of the
    // pixels does not matter, they all take the pen color.
    const std::int64_t top = y1 < y2 ? y1 : std::int64_t(y2) + 1;
    const std::int64_t bottom = y1 < y2 ? std::int64_t(y2) - 1 : y1;
    const int first = int(std::max<std::int64_t>(top, 0));
    const int last = int(std::min<std::int64_t>(bottom, bitmap_.height() - 1));
    if (y1 == y2 || first > last) return;
    const unsigned width = unsigned(bitmap_.width());
    for (int y = first; y <= last; ++y) {
        Color* const row = bitmap_.row(y);
        for (int x : xs)
            if (unsigned(x) < width) row[x] = pen.color;
    }
}

void Canvas::fill_span(int y, int x1, int x2, Color c) {
    if (y < 0 || y >= bitmap_.height()) return;
    x1 = std::max(x1, 0);
    x2 = std::min(x2, bitmap_.width());
    if (x1 >= x2) return;
    fill_pixels(bitmap_.row(y) + x1, std::size_t(x2 - x1), c);
}

void Canvas::rectangle(int x1, int y1, int x2, int y2) {
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    if (x1 == x2 || y1 == y2) return;
    const int last_x = x2 - 1;
    const int last_y = y2 - 1;
    const int width = bitmap_.width();

    // The outline's top and bottom rows.
    fill_span(y1, x1, x2, pen.color);
    if (last_y != y1) fill_span(last_y, x1, x2, pen.color);

    // The rows between them: brush inside, pen in the first and last column.
    const int inner_begin = std::max(y1 + 1, 0);
    const int inner_end = std::min(last_y, bitmap_.height());
    if (inner_begin >= inner_end) return;
    const int left = std::max(x1, 0);
    const int right = std::min(x2, width);
    if (left >= right) return;
    const bool left_edge = x1 >= 0;
    const bool right_edge = last_x > x1 && last_x < width;
    const auto edges = [&](int begin, int end) {
        for (int y = begin; y < end; ++y) {
            Color* const row = bitmap_.row(y);
            if (left_edge) row[x1] = pen.color;
            if (right_edge) row[last_x] = pen.color;
        }
    };
    if (left == 0 && right == width) {
        // Whole rows lie next to each other: they are filled a block at a
        // time, and the outline columns put over each block while it is still
        // in the nearest cache.
        const int block = std::max(1, 16384 / (width * int(sizeof(Color))));
        for (int y = inner_begin; y < inner_end; y += block) {
            const int end = std::min(y + block, inner_end);
            fill_pixels(bitmap_.row(y), std::size_t(end - y) * std::size_t(width), brush.color);
            edges(y, end);
        }
    } else {
        for (int y = inner_begin; y < inner_end; ++y) fill_span(y, x1 + 1, last_x, brush.color);
        edges(inner_begin, inner_end);
    }
}

int Canvas::text_width(std::string_view utf8) const { return font_.text_width(decode_utf8(utf8)); }

const Canvas::TextCell& Canvas::text_cell(std::string_view utf8) {
    for (const TextCell& cell : text_cells_)
        if (cell.text == utf8 && cell.brush == brush.color && cell.font == font_color) return cell;

    // Drawn as the characters would be drawn straight onto the bitmap: the
    // cell in the brush color, then every ink pixel in the font color.
    const std::u32string text = decode_utf8(utf8);
    const int width = font_.text_width(text);
    const int height = font_.cell_height();
    TextCell cell{std::string(utf8), brush.color, font_color, width, {}, {}};
    cell.pixels.assign(std::size_t(std::max(width, 0)) * std::size_t(std::max(height, 0)), brush.color);
    const int baseline = font_.ascent();
    int pen_x = 0;
    for (char32_t c : text) {
        const Glyph& g = font_.glyph(c);
        for (int r = 0; r < g.rows; ++r) {
            const int py = baseline - g.top + r;
            for (int col = 0; col < g.width; ++col) {
                if (!g.ink[std::size_t(r) * std::size_t(g.width) + std::size_t(col)]) continue;
                const int px = pen_x + g.left + col;
                if (px >= 0 && px < width && py >= 0 && py < height)
                    cell.pixels[std::size_t(py) * std::size_t(width) + std::size_t(px)] = font_color;
                else cell.outside.push_back({px, py});
            }
        }
        pen_x += g.advance;
    }

    if (text_cells_.size() < max_text_cells) {
        text_cells_.push_back(std::move(cell));
        return text_cells_.back();
    }
    TextCell& evicted = text_cells_[next_evicted_];
    next_evicted_ = (next_evicted_ + 1) % max_text_cells;
    evicted = std::move(cell);
    return evicted;
}

void Canvas::text_out(int x, int y, std::string_view utf8) {
    const TextCell& cell = text_cell(utf8);
    const std::int64_t height = font_.cell_height();
    // Wide enough for a cell that starts anywhere in the int range.
    const std::int64_t left = std::max<std::int64_t>(x, 0);
    const std::int64_t right = std::min<std::int64_t>(std::int64_t(x) + cell.width, bitmap_.width());
    if (left < right)
        for (std::int64_t r = std::max<std::int64_t>(0, -std::int64_t(y)); r < height && y + r < bitmap_.height(); ++r)
            std::memcpy(bitmap_.row(int(y + r)) + left,
                        cell.pixels.data() + std::size_t(r) * std::size_t(cell.width) + std::size_t(left - x),
                        std::size_t(right - left) * sizeof(Color));
    for (const Point& p : cell.outside) {
        const std::int64_t px = std::int64_t(x) + p.x, py = std::int64_t(y) + p.y;
        if (px >= 0 && px < bitmap_.width() && py >= 0 && py < bitmap_.height())
            bitmap_.set_pixel(int(px), int(py), font_color);
    }
    position_ = {int(std::int64_t(x) + cell.width), y};
}

}  // namespace platform
