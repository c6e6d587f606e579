// orvenit-render --variations: a contact sheet of the next variations, each
// cell the picture that many --again give.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "picture/picture_font.h"
#include "picture/recipe.h"
#include "picture/recipe_in_file.h"
#include "raster/bitmap.h"
#include "raster/canvas.h"
#include "tests/image_file.h"
#include "tests/process.h"
#include "tests/scratch_folder.h"
#include "tools/contact_sheet.h"

namespace fs = std::filesystem;

namespace {

ProcessResult render(const std::vector<std::string>& args) { return run(ORVENIT_RENDER, args); }

using RenderVariations = ScratchFolder;

struct SheetCase {
    std::vector<std::string> start;    // the options that describe the picture
    int count;                         // --variations
    std::vector<std::string> columns;  // --columns, or nothing for the square default
    int expected_columns;
};

void PrintTo(const SheetCase& c, std::ostream* os) {
    for (const std::string& a : c.start) *os << a << ' ';
    *os << "--variations " << c.count;
}

class VariationSheets : public RenderVariations, public testing::WithParamInterface<SheetCase> {};

}  // namespace

// The whole sheet, pixel for pixel, is the sheet of the --again pictures
// with captions "1", "2", …: every cell and every caption in its place.
TEST_P(VariationSheets, EachCellIsThePictureOfThatManyAgains) {
    const SheetCase& c = GetParam();
    const fs::path sheet_file = dir / "sheet.png", single = dir / "single.png";
    std::vector<std::string> args = c.start;
    args.insert(args.end(), {"--variations", std::to_string(c.count)});
    args.insert(args.end(), c.columns.begin(), c.columns.end());
    args.insert(args.end(), {"-o", sheet_file.string()});
    const ProcessResult made = render(args);
    ASSERT_EQ(made.code, 0) << made.err;
    const platform::Bitmap sheet = read_png(sheet_file);

    const orvenit::ContactSheet layout(c.count, c.expected_columns, 256, 256);
    ASSERT_EQ(sheet.width(), layout.width());
    ASSERT_EQ(sheet.height(), layout.height());
    platform::Bitmap expected(int(layout.width()), int(layout.height()));
    std::fill_n(expected.row(0), std::size_t(expected.width()) * std::size_t(expected.height()), platform::clWhite);
    platform::Bitmap band(int(layout.width()), layout.band_height());
    platform::Canvas canvas(band, orvenit::picture_font(), platform::clBlack);
    std::vector<std::string> agains = c.start;
    for (int k = 1; k <= c.count; ++k) {
        agains.push_back("--again");
        std::vector<std::string> a = agains;
        a.insert(a.end(), {"-o", single.string()});
        ASSERT_EQ(render(a).code, 0);
        const platform::Bitmap picture = read_png(single);
        const int i = k - 1, row = i / c.expected_columns;
        if (i % c.expected_columns == 0)
            std::fill_n(band.row(0), std::size_t(band.width()) * std::size_t(band.height()), platform::clWhite);
        layout.place(canvas, i, picture, std::to_string(k));
        if ((i + 1) % c.expected_columns == 0 || k == c.count)
            for (int y = 0; y < band.height(); ++y)
                std::copy_n(band.row(y), band.width(),
                            expected.row(orvenit::ContactSheet::margin + row * layout.band_height() + y));
        EXPECT_EQ(crop(sheet, orvenit::ContactSheet::margin + (i % c.expected_columns) * (256 + 8),
                       orvenit::ContactSheet::margin + row * layout.band_height(), 256, 256),
                  picture)
            << "variation " << k;
    }
    EXPECT_TRUE(sheet == expected) << "the captions or the white around the cells differ";
}

INSTANTIATE_TEST_SUITE_P(
    Render, VariationSheets,
    testing::Values(
        // The grid the window shows: nine, three by three, from a picture
        // whose random plants change at every redraw.
        SheetCase{{"--recipe", "orv1.v20.l-7.d40.s90.r12345.f0"}, 9, {}, 3},
        // From the first picture: its black frame is its own, every variation's is blue.
        SheetCase{{}, 4, {"--columns", "3"}, 3},
        // After moves and agains, one row; dlzka 0 draws nothing random, so
        // every variation is the same picture.
        SheetCase{{"--move", "dlzka=0", "--again"}, 2, {"--columns", "5"}, 2},
        SheetCase{{"--vyska", "28", "--sub", "-140", "--skip", "18446744073709551615"}, 5, {"--columns", "1"}, 1}));

// The picture after the sheet is the last variation, as after a sweep its
// last frame: its lines and recipe are those of that many --again.
TEST_F(RenderVariations, TheLastPictureIsTheLastVariation) {
    const ProcessResult sheet = render(
        {"--dlzka", "17", "--variations", "3", "-o", (dir / "sheet.png").string(), "--print-recipe"});
    ASSERT_EQ(sheet.code, 0) << sheet.err;
    const ProcessResult agains = render(
        {"--dlzka", "17", "--again", "--again", "--again", "--lines", "--print-recipe"});
    ASSERT_EQ(agains.code, 0) << agains.err;
    const ProcessResult lines = render({"--dlzka", "17", "--variations", "3", "--lines", "--print-recipe"});
    ASSERT_EQ(lines.code, 0) << lines.err;
    EXPECT_EQ(lines.out, agains.out);
    EXPECT_EQ(sheet.out, agains.out.substr(agains.out.rfind("orv1.")));
}

// The most variations, in one row, magnified: the indexed layout of every PNG.
TEST_F(RenderVariations, SixtyFourInOneRowMagnified) {
    const fs::path sheet = dir / "wide.png";
    const ProcessResult v = render({"--variations", "64", "--columns", "64", "--scale", "2", "-o", sheet.string()});
    ASSERT_EQ(v.code, 0) << v.err;
    const PngLayout layout = png_layout(sheet);
    EXPECT_EQ(layout.color_type, 3);
    EXPECT_EQ(layout.bit_depth, 2);
    EXPECT_EQ(read_png(sheet).width(), 2 * (8 + 64 * 264));
}

// The sheet carries the picture its variations follow and their count, and
// --check draws the same sheet again from them: exact as written.
TEST_F(RenderVariations, TheSheetCarriesItsPictureAndCountAndChecksExact) {
    const fs::path sheet = dir / "sheet.png";
    const std::string recipe = "orv1.v20.l-7.d40.s90.r12345.f0";
    ASSERT_EQ(
        render({"--recipe", recipe, "--variations", "5", "--columns", "2", "--scale", "2", "-o", sheet.string()}).code,
        0);
    const orvenit::RecipeInFile carried = orvenit::read_recipe_from_file(sheet.string());
    ASSERT_TRUE(carried.carried) << carried.detail;
    EXPECT_EQ(carried.carried->recipe, *orvenit::parse_recipe(recipe).recipe);
    EXPECT_EQ(carried.carried->variations, 5);
    EXPECT_EQ(carried.carried->sweep, std::nullopt);
    const ProcessResult exact = render({"--check", sheet.string()});
    EXPECT_EQ(exact.code, 0) << exact.out << exact.err;
    EXPECT_NE((exact.out + exact.err).find("is exact"), std::string::npos) << exact.out << exact.err;
}
