// The picture as a PNG: two bits a pixel on its exact four colours, at every
// magnification, and the same pixels read back.
#include <gtest/gtest.h>

#include "raster/png_encoder.h"
#include "tests/image_file.h"
#include "tests/picture_fixture.h"

namespace {

struct Drawn {
    const char* name;
    orvenit::Values values;
    int scale;
};

class PicturePng : public PictureTest, public testing::WithParamInterface<Drawn> {};

}  // namespace

TEST_P(PicturePng, TwoBitsOnTheFourColoursSamePixels) {
    const Drawn& d = GetParam();
    picture.set_values(d.values);
    picture.kresli();
    const std::vector<platform::Color> four = {platform::clBlack, platform::clBlue, platform::clSilver,
                                               platform::clWhite};
    ASSERT_EQ(picture.colors(), four);
    const std::vector<unsigned char> png = platform::encode_png(picture.bitmap(), d.scale, picture.colors());
    const PngLayout layout = png_layout(png);
    EXPECT_EQ(layout.color_type, 3);
    EXPECT_EQ(layout.bit_depth, 2);
    EXPECT_EQ(layout.palette, four);
    EXPECT_EQ(decode_png(png), magnify(picture.bitmap(), d.scale));
    // The picture's own colours give the same file as the declared ones.
    EXPECT_EQ(platform::encode_png(picture.bitmap(), d.scale), png);
}

INSTANTIATE_TEST_SUITE_P(Picture, PicturePng,
                         testing::Values(Drawn{"first", {10, 5, 2, 0}, 1}, Drawn{"first_magnified_3", {10, 5, 2, 0}, 3},
                                         Drawn{"heaviest", {28, 20, 100, 180}, 1},
                                         Drawn{"heaviest_magnified_5", {28, 20, 100, 180}, 5}),
                         [](const testing::TestParamInfo<Drawn>& i) { return std::string(i.param.name); });

// A window whose text is not black: its captions' colour joins the palette.
TEST(PictureColors, IncludeTheCaptionsColour) {
    orvenit::RandomSource source;
    const orvenit::Picture picture(orvenit::picture_font(), source, platform::rgb(1, 2, 3));
    EXPECT_EQ(picture.colors(),
              (std::vector<platform::Color>{platform::clBlack, platform::clBlue, platform::rgb(1, 2, 3),
                                            platform::clSilver, platform::clWhite}));
}
