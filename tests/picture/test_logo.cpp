// The desktop icons: the logo at every size the hicolor theme asks for,
// magnified by whole pixels and shrunk by averaging whole blocks.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <stdexcept>

#include "picture/logo.h"

using namespace orvenit;

namespace {

// The mean of each color channel over a whole picture.
std::array<double, 3> mean_color(const platform::Bitmap& b) {
    std::array<double, 3> sums{};
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x)
            for (int k = 0; k < 3; ++k) sums[std::size_t(k)] += double((b.pixel(x, y) >> (16 - 8 * k)) & 0xFF);
    for (double& s : sums) s /= double(b.width()) * double(b.height());
    return sums;
}

class LogoIcon : public testing::TestWithParam<int> {};

// Averaging whole blocks that tile the magnified logo keeps its mean color,
// up to the rounding of each pixel; a block taken from the wrong place, of
// the wrong size or weighted unevenly would not.
TEST_P(LogoIcon, HasItsSizeAndTheLogosMeanColor) {
    const int size = GetParam();
    const platform::Bitmap icon = draw_logo_icon(size);
    ASSERT_EQ(icon.width(), size);
    ASSERT_EQ(icon.height(), size);
    const auto expected = mean_color(draw_logo()), got = mean_color(icon);
    for (std::size_t k = 0; k < 3; ++k) EXPECT_NEAR(got[k], expected[k], 0.5) << "channel " << k;
    // The frame's corner stays the frame's color wherever a block holds only frame.
    if (size >= 64) {
        EXPECT_EQ(icon.pixel(0, 0), draw_logo().pixel(0, 0));
    }
}

INSTANTIATE_TEST_SUITE_P(Picture, LogoIcon, testing::Values(16, 32, 48, 64, 128, 256),
                         [](const testing::TestParamInfo<int>& i) { return std::to_string(i.param); });

TEST(LogoIcon, SixtyFourIsTheLogoItselfAndLargerOnesKeepItsColors) {
    const platform::Bitmap logo = draw_logo();
    EXPECT_EQ(draw_logo_icon(64), logo);
    // A whole magnification invents no color: the stem's green and the tip's
    // blue stay exactly as drawn.
    const platform::Bitmap big = draw_logo_icon(256);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            for (int d = 0; d < 16; ++d) ASSERT_EQ(big.pixel(4 * x + d % 4, 4 * y + d / 4), logo.pixel(x, y));
}

TEST(LogoIcon, RefusesSizesItCannotDraw) {
    EXPECT_THROW(draw_logo_icon(0), std::invalid_argument);
    EXPECT_THROW(draw_logo_icon(-16), std::invalid_argument);
    EXPECT_THROW(draw_logo_icon(1025), std::invalid_argument);
}

}  // namespace
