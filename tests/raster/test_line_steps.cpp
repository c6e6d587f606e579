// The run of a line's steps a bitmap shows, against the canvas's own pixels.
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>

#include "raster/canvas.h"
#include "raster/glyph_strike.h"
#include "raster/line_steps.h"

using platform::Bitmap;
using platform::clBlue;

namespace {

constexpr platform::StrikeTable no_glyphs{8, 3, {0, 0, 1, 1, 1, 1, "#"}, {}};

// The pixel of step t, by the rule the canvas follows.
platform::Point step_pixel(int x1, int y1, int x2, int y2, long long t) {
    const long long dx = x2 - x1, dy = y2 - y1;
    const bool x_major = std::llabs(dx) >= std::llabs(dy);
    const long long steps = x_major ? std::llabs(dx) : std::llabs(dy);
    const long long major = (x_major ? x1 : y1) + t * ((x_major ? dx : dy) > 0 ? 1 : -1);
    const long long numerator = 2 * t * (x_major ? dy : dx) + steps, denominator = 2 * steps;
    const long long minor = (x_major ? y1 : x1) + numerator / denominator - (numerator % denominator < 0 ? 1 : 0);
    return x_major ? platform::Point{int(major), int(minor)} : platform::Point{int(minor), int(major)};
}

}  // namespace

// Lines inside, across and beside a small bitmap in every direction: the
// steps first .. last drawn alone are every pixel the canvas draws, and the
// steps either side of them are outside.
TEST(VisibleSteps, AreTheRunOfPixelsTheCanvasDraws) {
    static const platform::GlyphStrike font(no_glyphs);
    std::mt19937 source(7);
    const auto below = [&source](int n) { return int(source() % unsigned(n)); };
    const int width = 23, height = 17;
    const auto inside = [&](platform::Point p) { return p.x >= 0 && p.x < width && p.y >= 0 && p.y < height; };
    int clipped = 0, missed = 0;
    for (int n = 0; n < 4000; ++n) {
        const int x1 = below(71) - 24, y1 = below(61) - 22, x2 = below(71) - 24, y2 = below(61) - 22;
        Bitmap drawn(width, height), expected(width, height);
        platform::Canvas canvas(drawn, font, platform::clBlack);
        canvas.pen.color = clBlue;
        canvas.move_to(x1, y1);
        canvas.line_to(x2, y2);
        const auto run = platform::visible_steps(x1, y1, x2, y2, width, height);
        if (!run) {
            EXPECT_EQ(drawn, expected) << "(" << x1 << "," << y1 << ") to (" << x2 << "," << y2 << ")";
            ++missed;
            continue;
        }
        for (long long t = run->first; t <= run->last; ++t) {
            const platform::Point p = step_pixel(x1, y1, x2, y2, t);
            ASSERT_TRUE(inside(p)) << t;
            expected.set_pixel(p.x, p.y, clBlue);
        }
        ASSERT_EQ(drawn, expected) << "(" << x1 << "," << y1 << ") to (" << x2 << "," << y2 << ")";
        if (run->first > 0) {
            EXPECT_FALSE(inside(step_pixel(x1, y1, x2, y2, run->first - 1)));
        }
        if (run->last < run->steps - 1) {
            EXPECT_FALSE(inside(step_pixel(x1, y1, x2, y2, run->last + 1)));
        }
        clipped += run->first > 0 || run->last < run->steps - 1;
    }
    // The table reaches all three kinds.
    EXPECT_GT(clipped, 500);
    EXPECT_GT(missed, 500);
}

// A step's point is the ideal line's, over the number of steps.
TEST(VisibleSteps, StepPointsLieOnTheIdealLine) {
    const platform::StepPoint p = platform::step_point(-10, 4, 20, -2, 30, 12);
    EXPECT_EQ(p.x_num, 2 * 30);       // x = 2
    EXPECT_EQ(p.y_num, 4 * 30 - 72);  // y = 1.6
}
