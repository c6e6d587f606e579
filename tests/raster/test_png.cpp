// PNGs written a row at a time.
#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "raster/png_encoder.h"
#include "tests/image_file.h"

using platform::Bitmap;
using platform::Color;
using platform::PngWriter;

namespace {

std::uint32_t word_at(const std::vector<unsigned char>& bytes, std::size_t at) {
    return std::uint32_t(bytes[at]) << 24 | std::uint32_t(bytes[at + 1]) << 16 | std::uint32_t(bytes[at + 2]) << 8 |
           bytes[at + 3];
}

// Takes bytes until it has a given number, then fails as a full disk does.
class FillingSink : public platform::ByteSink {
public:
    explicit FillingSink(std::size_t room) : room_(room) {}
    std::size_t taken = 0;
    void write(std::span<const unsigned char> bytes) override {
        if (taken + bytes.size() > room_) throw std::length_error("no room left");
        taken += bytes.size();
    }

private:
    std::size_t room_;
};

// A bitmap whose pixel (x, y) is colors[(x / 3 + 2y) % size]: every colour
// in short runs, 3 * size + 1 columns (rows end inside a byte), 5 rows.
Bitmap stripes(const std::vector<Color>& colors) {
    const int w = 3 * int(colors.size()) + 1, h = 5;
    Bitmap b(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) b.set_pixel(x, y, colors[std::size_t(x / 3 + 2 * y) % colors.size()]);
    return b;
}

std::vector<Color> shades(int count) {
    std::vector<Color> colors;
    for (int i = 0; i < count; ++i) colors.push_back(platform::rgb(std::uint8_t(i), std::uint8_t(i >> 8), 200));
    return colors;
}

const std::vector<Color> four = {platform::clBlack, platform::clBlue, platform::clSilver, platform::clWhite};

struct Layout {
    const char* name;
    std::vector<Color> colors;    // of the bitmap
    std::vector<Color> declared;  // the palette given; none: the bitmap's own
    bool declare;
    int scale;
    int depth, color_type;
    std::vector<Color> palette;  // PLTE
};

class Layouts : public testing::TestWithParam<Layout> {};

}  // namespace

// The smallest depth that numbers the palette, the palette as declared (or
// the bitmap's colours ascending), and the same pixels read back by libpng
// at every magnification, whole bytes a pixel or not.
TEST_P(Layouts, SmallestDepthExactPaletteSamePixels) {
    const Layout& c = GetParam();
    const Bitmap bitmap = stripes(c.colors);
    const std::vector<unsigned char> png = c.declare ? platform::encode_png(bitmap, c.scale, c.declared)
                                                     : platform::encode_png(bitmap, c.scale);
    const PngLayout layout = png_layout(png);
    EXPECT_EQ(layout.bit_depth, c.depth);
    EXPECT_EQ(layout.color_type, c.color_type);
    EXPECT_EQ(layout.palette, c.palette);
    EXPECT_EQ(decode_png(png), magnify(bitmap, c.scale));
}

INSTANTIATE_TEST_SUITE_P(
    PngWriter, Layouts,
    testing::Values(Layout{"one_colour", {platform::clWhite}, {}, false, 1, 1, 3, {platform::clWhite}},
                    Layout{"two_colours_magnified_3",
                           {platform::clWhite, platform::clBlack},
                           {},
                           false,
                           3,
                           1,
                           3,
                           {platform::clBlack, platform::clWhite}},
                    Layout{"four_colours_ascending",
                           {platform::clWhite, platform::clSilver, platform::clBlue, platform::clBlack},
                           {},
                           false,
                           1,
                           2,
                           3,
                           four},
                    Layout{"four_magnified_3", four, {}, false, 3, 2, 3, four},
                    Layout{"four_magnified_4", four, {}, false, 4, 2, 3, four},
                    Layout{"four_magnified_16", four, {}, false, 16, 2, 3, four},
                    Layout{"declared_in_its_order", {platform::clBlue, platform::clWhite}, four, true, 2, 2, 3, four},
                    Layout{"five_colours", shades(5), {}, false, 5, 4, 3, shades(5)},
                    Layout{"sixteen_colours", shades(16), {}, false, 1, 4, 3, shades(16)},
                    Layout{"seventeen_colours", shades(17), {}, false, 7, 8, 3, shades(17)},
                    Layout{"more_than_a_palette_holds", shades(257), {}, false, 1, 8, 2, {}},
                    Layout{"rgb_declared", four, {}, true, 2, 8, 2, {}}),
    [](const testing::TestParamInfo<Layout>& i) { return std::string(i.param.name); });

// A colour the palette lacks is refused, named, before any of its row is
// written: never a wrong pixel.
TEST(PngWriter, RefusesAColourOutsideItsPalette) {
    Bitmap row(4, 1);
    row.set_pixel(2, 0, platform::rgb(0x12, 0x34, 0x56));
    platform::MemorySink sink;
    PngWriter png(sink, 4, 1, 1, four);
    const std::size_t header = sink.bytes.size();
    try {
        png.write_row(row.row(0));
        FAIL() << "a colour outside the palette was written";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("#123456"), std::string::npos) << e.what();
    }
    EXPECT_EQ(sink.bytes.size(), header);
}

// A palette that is not one is refused before anything is written.
TEST(PngWriter, RefusesAPaletteThatIsNotOne) {
    for (const std::vector<Color>& palette : {shades(257), std::vector<Color>{platform::clBlue, platform::clBlue}}) {
        platform::MemorySink sink;
        EXPECT_THROW(PngWriter(sink, 1, 1, 1, palette), std::invalid_argument) << palette.size();
        EXPECT_TRUE(sink.bytes.empty());
    }
}

// libpng refuses more than a million rows unless told otherwise; a tall
// contact sheet (one column of 321 frames, magnified 11 times) has more.
TEST(PngWriter, WritesMoreRowsThanLibpngsDefaultLimit) {
    constexpr std::uint32_t rows = 1'000'001;
    const Bitmap row(1, 1);
    platform::MemorySink sink;
    PngWriter png(sink, 1, rows, 1);
    for (std::uint32_t y = 0; y < rows; ++y) png.write_row(row.row(0));
    png.finish();
    ASSERT_GT(sink.bytes.size(), 33u);
    EXPECT_EQ(std::string(sink.bytes.begin() + 12, sink.bytes.begin() + 16), "IHDR");
    EXPECT_EQ(word_at(sink.bytes, 16), 1u);
    EXPECT_EQ(word_at(sink.bytes, 20), rows);
    EXPECT_EQ(std::string(sink.bytes.end() - 8, sink.bytes.end() - 4), "IEND");
}

// Beyond the format's own limit nothing is started.
TEST(PngWriter, RefusesSizesBeyondWhatAPngHolds) {
    platform::MemorySink sink;
    try {
        PngWriter png(sink, 65536, 2, 32768);
        FAIL() << "a PNG 2^31 pixels wide was started";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("2147483648x65536"), std::string::npos) << e.what();
    }
    EXPECT_TRUE(sink.bytes.empty());
}

// What the sink throws (a full disk, say) comes out of the writer as it was
// thrown, through libpng.
TEST(PngWriter, ASinkFailureComesOutAsItWasThrown) {
    const Bitmap noise = [] {
        Bitmap b(256, 256);
        std::uint32_t state = 1;
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 256; ++x)
                b.set_pixel(x, y, 0xFF000000u | ((state = state * 1664525u + 1013904223u) >> 8));
        return b;
    }();
    FillingSink sink(50'000);
    EXPECT_THROW(
        {
            PngWriter png(sink, 256, 256, 2);
            for (int y = 0; y < 256; ++y) png.write_row(noise.row(y));
            png.finish();
        },
        std::length_error);
    EXPECT_LE(sink.taken, 50'000u);
}
