// "Ako rastie…" without a toolkit: stepping, the marked point, the words,
// and the window's sequence left alone.
#include "Unit1/form/growth_view.h"

#include <gtest/gtest.h>

#include "Unit1/form/growth_texts.h"
#include "picture/picture_font.h"

using form::GrowthMove;
using form::GrowthView;

namespace {

const orvenit::Recipe first{{3, 5, 2, 30}, 0, true};  // 12 + 15 * 3 = 57 steps

}  // namespace

// The rows run on one view, so each move starts where the row before left it. With this recipe 7
// steps come before the first plant, a plant is 3 segments of 3 steps = 9, and five plants reach 7
// + 5 * 9 = 52; the last 5 steps make 57.
TEST(GrowthView, StepsALineASegmentOrAPlantAndStopsAtTheEnds) {
    GrowthView view(first, orvenit::picture_font(), platform::clBlack);
    ASSERT_EQ(view.count(), 57u);
    EXPECT_EQ(view.step(), 0u);
    const struct {
        GrowthMove move;
        std::size_t to;
    } moves[] = {
        {GrowthMove::back, 0},
        {GrowthMove::forward, 1},
        {GrowthMove::segment_forward, 7},
        {GrowthMove::segment_forward, 10},
        {GrowthMove::forward, 11},
        {GrowthMove::segment_back, 10},
        {GrowthMove::segment_back, 7},
        {GrowthMove::plant_forward, 16},
        {GrowthMove::plant_forward, 25},
        {GrowthMove::plant_back, 16},
        {GrowthMove::end, 57},
        {GrowthMove::forward, 57},
        {GrowthMove::segment_forward, 57},
        {GrowthMove::plant_back, 52},
        {GrowthMove::plant_forward, 57},
        {GrowthMove::start, 0},
        {GrowthMove::plant_back, 0},
    };
    for (const auto& m : moves) {
        view.go(m.move);
        EXPECT_EQ(view.step(), m.to) << "move " << int(m.move);
    }
    // A step past the end is held to the last one. advance() tells by its result whether it moved:
    // false at 57, true from 56.
    view.go_to(1000);
    EXPECT_EQ(view.step(), 57u);
    EXPECT_FALSE(view.advance());
    view.go_to(56);
    EXPECT_TRUE(view.advance());
    EXPECT_EQ(view.step(), 57u);
}

TEST(GrowthView, MarksTheEndPointAndSaysTheStep) {
    GrowthView view(first, orvenit::picture_font(), platform::clBlack);
    EXPECT_FALSE(view.marked_point());
    EXPECT_EQ(view.text().what, "Krok 0 z 57: Prázdne plátno: nič ešte nie je nakreslené");
    view.go_to(1);
    EXPECT_FALSE(view.marked_point()) << "the clearing rectangle has no end point";
    view.go_to(9);  // Rastl.1's first branch: (-99, 0) -> (-89, 11)
    ASSERT_TRUE(view.marked_point());
    // The drawing's origin lies at (128, 230) on the canvas and its y grows upwards, so (-89, 11)
    // is marked at (39, 219).
    EXPECT_EQ(view.marked_point()->x, 128 - 89);
    EXPECT_EQ(view.marked_point()->y, 230 - 11);
    EXPECT_EQ(view.text().what, "Krok 9 z 57: Rastl.1 · článok 1 z 3 · prvá vetva: (−99, 0) → (−89, 11)");
    // The fraction is cut off, not rounded: 11,99… becomes 11, the y of the end point above.
    EXPECT_NE(view.text().numbers.find("y = 11,9999999648741121332 → 11"), std::string::npos);
    EXPECT_EQ(view.description(), view.text().what + "\n" + view.text().numbers);
    EXPECT_EQ(view.canvas(), orvenit::Construction(first, orvenit::picture_font(), platform::clBlack).after(9));
}

// "zo" stands before a number whose spoken form begins with s or š: 7 is sedem, 14 štrnásť, 42
// štyridsaťdva. The first digit alone does not decide it, as 12, dvanásť, takes "z".
TEST(GrowthView, CountsAreSaidWithZOrZo) {
    const struct {
        unsigned long long count;
        const char* word;
    } cases[] = {{27, "z"},  {42, "zo"},  {57, "z"}, {72, "zo"}, {102, "zo"}, {162, "zo"},
                 {237, "z"}, {432, "zo"}, {7, "zo"}, {14, "zo"}, {12, "z"},   {672, "zo"}};
    for (const auto& c : cases) EXPECT_STREQ(form::growth_texts::step_of(c.count), c.word) << c.count;
}

TEST(GrowthView, SpeedsGiveTheTimeBetweenSteps) {
    // A higher speed is a shorter wait, from a second at 0 down to 10 ms at 99.
    EXPECT_EQ(form::growth_interval_ms(form::growth_default_speed), 100);
    EXPECT_EQ(form::growth_interval_ms(0), 1000);
    EXPECT_EQ(form::growth_interval_ms(99), 10);
}
