// Lines, rectangles and text on the bitmap, through the canvas alone.
#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <tuple>

#include "raster/canvas.h"
#include "raster/glyph_strike.h"

using platform::Bitmap;
using platform::Canvas;
using platform::clBlack;
using platform::clBlue;
using platform::clWhite;

namespace {

// A small strike of the tests' own, with two glyphs that differ and a box for
// every other character, so that the canvas is tested without the picture's font.
constexpr platform::StrikeGlyph test_glyphs[] = {
    {U'R', 0, 6, 4, 6, 5,
     "###."
     "#..#"
     "###."
     "#.#."
     "#..#"
     "#..#"},
    {U'1', 1, 6, 2, 6, 4,
     ".#"
     "##"
     ".#"
     ".#"
     ".#"
     ".#"},
};
constexpr platform::StrikeTable test_table{8,
                                           3,
                                           {0, 0, 6, 4, 6, 5,
                                            "####"
                                            "#..#"
                                            "#..#"
                                            "#..#"
                                            "#..#"
                                            "####"},
                                           test_glyphs};

const platform::GlyphStrike& test_font() {
    static const platform::GlyphStrike font(test_table);
    return font;
}

}  // namespace

// A line clipped to the bitmap shows exactly the pixels it has unclipped.
class SlantedLine : public testing::TestWithParam<std::tuple<int, int, int, int>> {};

TEST_P(SlantedLine, ClippingKeepsEveryPixelInPlace) {
    const auto [x1, y1, x2, y2] = GetParam();
    constexpr int margin = 400;
    Bitmap large(256 + 2 * margin, 256 + 2 * margin), small(256, 256);
    Canvas cv(large, test_font(), clBlack), cm(small, test_font(), clBlack);
    cv.move_to(x1 + margin, y1 + margin);
    cv.line_to(x2 + margin, y2 + margin);
    cm.move_to(x1, y1);
    cm.line_to(x2, y2);
    int on_large = 0;
    for (int y = 0; y < large.height(); ++y)
        for (int x = 0; x < large.width(); ++x) on_large += large.pixel(x, y) == clBlack;
    EXPECT_EQ(on_large, std::max(std::abs(x2 - x1), std::abs(y2 - y1)));  // one pixel per step, end omitted
    EXPECT_EQ(large.pixel(x2 + margin, y2 + margin), clWhite);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x)
            ASSERT_EQ(small.pixel(x, y), large.pixel(x + margin, y + margin)) << x << "," << y;
}

INSTANTIATE_TEST_SUITE_P(CanvasLines, SlantedLine,
                         testing::Values(std::make_tuple(-100, -30, 300, 290), std::make_tuple(300, 10, -50, 200),
                                         std::make_tuple(20, -200, 60, 300), std::make_tuple(200, 350, 180, -90),
                                         std::make_tuple(10, 10, 40, 17), std::make_tuple(40, 17, 10, 10),
                                         std::make_tuple(-5, 250, 260, 245), std::make_tuple(0, 0, 255, 255),
                                         std::make_tuple(30, 30, 31, 36)));

// Lines whose ends lie anywhere in the int32 range still put each pixel where
// the ideal line is; the steps before the bitmap must not overflow.
struct FarLine {
    const char* name;
    int x1, y1, x2, y2;
    bool (*on_line)(int x, int y);
};

void PrintTo(const FarLine& c, std::ostream* os) { *os << c.name; }

class FarLines : public testing::TestWithParam<FarLine> {};

TEST_P(FarLines, EndsAtTheLimitsOfInt32DrawTheIdealLine) {
    const FarLine& c = GetParam();
    Bitmap b(256, 256);
    Canvas cv(b, test_font(), clBlack);
    cv.move_to(c.x1, c.y1);
    cv.line_to(c.x2, c.y2);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) ASSERT_EQ(b.pixel(x, y) == clBlack, c.on_line(x, y)) << x << "," << y;
}

constexpr int int_min = std::numeric_limits<int>::min();
constexpr int int_max = std::numeric_limits<int>::max();

INSTANTIATE_TEST_SUITE_P(
    CanvasLines, FarLines,
    testing::Values(FarLine{"diagonal", int_min, int_min, int_max, int_max, [](int x, int y) { return x == y; }},
                    FarLine{"diagonal_backwards", int_max, int_max, int_min, int_min,
                            [](int x, int y) { return x == y; }},
                    FarLine{"antidiagonal", int_max, 255 - int_max, 255 - int_max, int_max,
                            [](int x, int y) { return x + y == 255; }},
                    FarLine{"row", int_min, 100, int_max, 100, [](int, int y) { return y == 100; }},
                    FarLine{"column", 7, int_max, 7, int_min, [](int x, int) { return x == 7; }}),
    [](const testing::TestParamInfo<FarLine>& i) { return std::string(i.param.name); });

// A 10 x 10 white bitmap with a blue pen and a silver brush.
class Rectangle : public testing::Test {
protected:
    Bitmap b{10, 10};
    Canvas c{b, test_font(), clBlack};
    void SetUp() override {
        c.pen.color = clBlue;
        c.brush.color = platform::clSilver;
    }
};

TEST_F(Rectangle, CoversUpToButNotIncludingItsSecondCorner) {
    c.rectangle(2, 2, 6, 5);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) {
            const bool inside = x >= 2 && x <= 5 && y >= 2 && y <= 4;
            const bool margin = inside && (x == 2 || x == 5 || y == 2 || y == 4);
            EXPECT_EQ(b.pixel(x, y), margin ? clBlue : inside ? platform::clSilver : clWhite) << x << "," << y;
        }
}

TEST_F(Rectangle, ReachingPastTheBitmapHasNoEdgeThere) {
    c.rectangle(0, 0, 10, 20);
    EXPECT_EQ(b.pixel(9, 5), clBlue);              // right edge, column 9
    EXPECT_EQ(b.pixel(5, 9), platform::clSilver);  // the bottom edge is row 19
}

TEST(CanvasLines, TextCellIsOpaqueAndAsWideAsTheText) {
    Bitmap b(80, 30);
    Canvas c(b, test_font(), clBlack);
    c.pen.color = clBlue;
    c.brush.color = clBlue;
    c.rectangle(0, 0, 80, 30);
    c.brush.color = clWhite;
    c.text_out(5, 3, "Rastl.1");
    const int w = c.text_width("Rastl.1");
    const int h = test_font().cell_height();
    EXPECT_GT(w, 25);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 80; ++x) {
            const bool in_cell = x >= 5 && x < 5 + w && y >= 3 && y < 3 + h;
            if (in_cell) EXPECT_NE(b.pixel(x, y), clBlue) << x << "," << y;
            else EXPECT_EQ(b.pixel(x, y), clBlue) << x << "," << y;
        }
    EXPECT_EQ(c.position(), (platform::Point{5 + w, 3}));
}

// Every line, inside the bitmap or reaching out of it, in every direction,
// puts its pixels where the rule says: step t of the major axis has the minor
// coordinate minor0 + t * dminor / steps rounded half up, the end left out.
TEST(CanvasLines, LinesFollowTheRoundingRuleInEveryDirection) {
    std::mt19937 source(1);
    const auto below = [&source](int n) { return int(source() % unsigned(n)); };
    const auto coordinate = [&] { return below(360) - 52; };  // -52 .. 307
    for (int n = 0; n < 1500; ++n) {
        const int x1 = coordinate(), y1 = coordinate();
        // Short lines most of the time, as the plants have them.
        const int x2 = n % 3 ? x1 + below(41) - 20 : coordinate();
        const int y2 = n % 3 ? y1 + below(41) - 20 : coordinate();
        Bitmap b(256, 256), expected(256, 256);
        Canvas c(b, test_font(), clBlack);
        c.pen.color = clBlue;
        c.move_to(x1, y1);
        c.line_to(x2, y2);
        const long long dx = x2 - x1, dy = y2 - y1;
        const bool x_major = std::llabs(dx) >= std::llabs(dy);
        const long long steps = x_major ? std::llabs(dx) : std::llabs(dy);
        for (long long t = 0; t < steps; ++t) {
            const long long major = (x_major ? x1 : y1) + t * ((x_major ? dx : dy) > 0 ? 1 : -1);
            const long long numerator = 2 * t * (x_major ? dy : dx) + steps, denominator = 2 * steps;
            const long long quotient = numerator / denominator - (numerator % denominator < 0 ? 1 : 0);
            const long long minor = (x_major ? y1 : x1) + quotient;
            const long long x = x_major ? major : minor, y = x_major ? minor : major;
            if (x >= 0 && x < 256 && y >= 0 && y < 256) expected.set_pixel(int(x), int(y), clBlue);
        }
        ASSERT_EQ(b, expected) << "(" << x1 << "," << y1 << ") to (" << x2 << "," << y2 << ")";
    }
}

// A text is drawn from its cell remembered the first time; the cell follows
// the brush and font colors and is cut at the bitmap's edges like the text.
TEST(CanvasLines, RememberedTextCellsFollowTheColorsAndTheEdges) {
    const auto draw_texts = [](Canvas& c) {
        c.text_out(5, 3, "Rastl.1");
        c.brush.color = platform::clSilver;
        c.font_color = clBlue;
        c.text_out(40, 20, "Rastl.1");
        c.brush.color = clWhite;
        c.font_color = clBlack;
        c.text_out(-7, -4, "Rastl.1");
        c.text_out(60, 25, "Strom 1");
        c.text_out(5, 3, "Rastl.1");
    };
    Bitmap b(80, 30);
    Canvas c(b, test_font(), clBlack);
    c.text_out(0, 0, "Rastl.1");  // remembered before the colors change
    draw_texts(c);

    // The same texts drawn character by character onto a fresh bitmap.
    Bitmap expected(80, 30);
    const auto text = [&expected](int x, int y, std::string_view t, platform::Color background, platform::Color color) {
        const platform::GlyphSource& f = test_font();
        int pen = x;
        for (char ch : t) {
            const platform::Glyph& g = f.glyph(char32_t(ch));
            for (int yy = y; yy < y + f.cell_height(); ++yy)
                for (int xx = pen; xx < pen + g.advance; ++xx)
                    if (expected.contains(xx, yy)) expected.set_pixel(xx, yy, background);
            pen += g.advance;
        }
        pen = x;
        for (char ch : t) {
            const platform::Glyph& g = f.glyph(char32_t(ch));
            for (int r = 0; r < g.rows; ++r)
                for (int s = 0; s < g.width; ++s) {
                    const int xx = pen + g.left + s, yy = y + f.ascent() - g.top + r;
                    if (g.ink[std::size_t(r * g.width + s)] && expected.contains(xx, yy))
                        expected.set_pixel(xx, yy, color);
                }
            pen += g.advance;
        }
    };
    text(0, 0, "Rastl.1", clWhite, clBlack);
    text(5, 3, "Rastl.1", clWhite, clBlack);
    text(40, 20, "Rastl.1", platform::clSilver, clBlue);
    text(-7, -4, "Rastl.1", clWhite, clBlack);
    text(60, 25, "Strom 1", clWhite, clBlack);
    text(5, 3, "Rastl.1", clWhite, clBlack);
    EXPECT_EQ(b, expected);
    EXPECT_EQ(c.position(), (platform::Point{5 + c.text_width("Rastl.1"), 3}));
}

// Vertical lines drawn together are the lines drawn one after another, up or
// down, clipped or not, and leave the position where the last one does.
TEST(CanvasLines, VerticalLinesTogetherAreTheLinesOneByOne) {
    const int columns[] = {-3, 0, 28, 77, 78, 255, 256, 400};
    const int ends[][2] = {
        {-70, 230}, {230, -70}, {10, 11},   {11, 10},
        {5, 5},     {-20, -1},  {300, 250}, {std::numeric_limits<int>::min(), std::numeric_limits<int>::max()}};
    for (const auto& [y1, y2] : ends) {
        Bitmap total(256, 256), one_at_a_time(256, 256);
        Canvas a(total, test_font(), clBlack), b(one_at_a_time, test_font(), clBlack);
        a.pen.color = b.pen.color = platform::clSilver;
        a.move_to(1, 2);
        b.move_to(1, 2);
        a.vertical_lines(columns, y1, y2);
        for (int x : columns) {
            b.move_to(x, y1);
            b.line_to(x, y2);
        }
        EXPECT_EQ(total, one_at_a_time) << y1 << " to " << y2;
        EXPECT_EQ(a.position(), b.position()) << y1 << " to " << y2;
    }
}
