// The whole picture, pixel by pixel where the scene fixes the pixels.
#include "tests/picture_fixture.h"

using namespace orvenit;

using platform::clBlack;
using platform::clBlue;
using platform::clSilver;
using platform::clWhite;
using platform::Color;

namespace {

// Draws through the PictureTest fixture, reads the bitmap back and checks single pixels or the
// number of pixels of one colour. The ciara tests draw lone lines in plant coordinates, whose
// origin is column 128 of row 230 and whose y grows upward. The Scene tests draw whole pictures
// with kresli and check what covers what among outline, silver lines, blue plants and captions.
// The pen colour carries over from one kresli to the next, so the number of calls before a check
// decides the outline's colour.
constexpr int guides[] = {28, 78, 128, 178, 228};

// Looks at the whole bitmap, so an exact total also shows that nothing was drawn elsewhere.
int count(const platform::Bitmap& b, Color c) {
    int n = 0;
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x) n += b.pixel(x, y) == c;
    return n;
}

// The outline test skips these columns, because the guide lines paint over the top row there.
bool is_guide(int x) {
    for (int v : guides)
        if (x == v) return true;
    return false;
}

}  // namespace

// ciara: a line in plant coordinates, first point drawn and last not.
TEST_F(PictureTest, CiaraDrawsItsFirstPointAndOmitsItsLast) {
    picture.ciara(0, 0, 0, 10);
    for (int y = 221; y <= 230; ++y) EXPECT_EQ(picture.bitmap().pixel(128, y), clBlack) << "row " << y;
    EXPECT_EQ(picture.bitmap().pixel(128, 220), clWhite);
    EXPECT_EQ(count(picture.bitmap(), clBlack), 10);
}

TEST_F(PictureTest, CiaraBetweenEqualPointsDrawsNothing) {
    picture.ciara(5, 5, 5, 5);
    EXPECT_EQ(count(picture.bitmap(), clWhite), 256 * 256);
}

TEST_F(PictureTest, PlantFrameCornersAreThePictureCorners) {
    // The start maps to column 128 - 128 = 0 and row 230 - 230 = 0. The omitted last point is the
    // one outside, so one pixel remains. The next line does the same at column 128 + 127 = 255 and
    // row 230 + 25 = 255.
    picture.ciara(-128, 230, -129, 230);
    picture.ciara(127, -25, 128, -25);
    EXPECT_EQ(picture.bitmap().pixel(0, 0), clBlack);
    EXPECT_EQ(picture.bitmap().pixel(255, 255), clBlack);
    EXPECT_EQ(count(picture.bitmap(), clBlack), 2);
}

TEST_F(PictureTest, LinesOutsideThePictureAreClippedSilently) {
    picture.ciara(-300, 100, 0, 100);  // partly outside: columns 0..127 of row 130
    for (int x = 0; x < 128; ++x) ASSERT_EQ(picture.bitmap().pixel(x, 130), clBlack);
    EXPECT_EQ(picture.bitmap().pixel(128, 130), clWhite);
    EXPECT_EQ(count(picture.bitmap(), clBlack), 128);
    picture.ciara(-500, 500, 500, 400);            // wholly above
    // The ends are 4000000000 columns apart, more than a signed 32-bit integer holds. The line
    // rises one row over that length, so it fills 256 columns within rows 230 and 229, clear of
    // the 128 pixels already in row 130.
    picture.ciara(2000000000, 0, -2000000000, 1);  // far outside on both ends
    EXPECT_EQ(count(picture.bitmap(), clBlack), 128 + 256);
}

// The parameter is the number of pictures drawn. Tests declared with TEST_F have no parameter and
// must not call GetParam.
class Scene : public PictureTest, public testing::WithParamInterface<int> {
protected:
    const platform::Bitmap& b() { return picture.bitmap(); }
};

// The first picture has the outline of the black starting pen; every later
// one the blue pen the plants left behind.
TEST_P(Scene, OutlineTakesThePenThePreviousPictureLeft) {
    for (int k = 0; k < GetParam(); ++k) kresli();
    const Color outline = GetParam() == 1 ? clBlack : clBlue;
    for (int x = 0; x < 256; ++x)
        if (!is_guide(x)) {
            ASSERT_EQ(b().pixel(x, 0), outline) << "top row, column " << x;
        }
    for (int y = 0; y < 256; ++y) {
        // The silver ground line paints over both sides of the outline in this row.
        if (y == 230) continue;
        ASSERT_EQ(b().pixel(0, y), outline) << "left column, row " << y;
        ASSERT_EQ(b().pixel(255, y), outline) << "right column, row " << y;
    }
}

INSTANTIATE_TEST_SUITE_P(Picture, Scene, testing::Values(1, 2, 3));

TEST_F(Scene, BottomRowHasNoOutlineOfItsOwn) {
    kresli();
    kresli();
    // The corners are left out because they belong to the side lines, which run down to row 255.
    for (int x = 1; x <= 254; ++x) ASSERT_EQ(b().pixel(x, 255), clWhite) << "column " << x;
}

TEST_F(Scene, GroundAndGuideLinesAreSilverAcrossTheOutline) {
    kresli();
    for (int x = 0; x < 256; ++x) {
        const Color c = b().pixel(x, 230);
        // Blue is allowed because the plants start on the ground line and are drawn over it.
        ASSERT_TRUE(c == clSilver || c == clBlue) << "ground line, column " << x;
    }
    EXPECT_EQ(b().pixel(0, 230), clSilver);
    EXPECT_EQ(b().pixel(255, 230), clSilver);
    // The guide lines stop at the ground; strom1's lowest branches hang below it.
    for (int x : {28, 78, 128, 178}) EXPECT_EQ(b().pixel(x, 231), clWhite) << "guide line " << x;
    for (int x : guides) {
        EXPECT_EQ(b().pixel(x, 0), clSilver) << "guide line " << x << " in the top row";
        EXPECT_EQ(b().pixel(x, 100), clSilver) << "guide line " << x;
    }
}

TEST_F(Scene, PlantsCoverTheGuideLinesInBlue) {
    kresli();
    // rastlina3's stem runs up column 128 for its first five segments.
    for (int y = 230; y > 230 - 35; --y) ASSERT_EQ(b().pixel(128, y), clBlue) << "row " << y;
    // Row 100 is above this plant, so the guide line shows again.
    EXPECT_EQ(b().pixel(128, 100), clSilver);
}

TEST_F(Scene, CaptionCellsHideTheLinesBelowTheGround) {
    kresli();
    // strom1's segment 0 branches hang from row 230 down to row 237; the
    // caption's white cell begins at row 235.
    EXPECT_EQ(b().pixel(228, 234), clBlue);
    // A glyph may put black here, so the check rules out blue instead of asking for white.
    EXPECT_NE(b().pixel(228, 235), clBlue);
    EXPECT_NE(b().pixel(228, 236), clBlue);
}

TEST_F(Scene, CaptionsAreDrawnOnlyInsideTheirCells) {
    kresli();
    kresli();  // a blue outline, so black can only come from the captions
    const platform::GlyphSource& f = picture_font();
    // Each cell starts 15 columns left of its guide line: 28 - 15 = 13, 228 - 15 = 213.
    const struct {
        int x;
        const char* text;
    } captions[] = {{13, "Rastl.1"}, {63, "Rastl.2"}, {113, "Rastl.3"}, {163, "Rastl.4"}, {213, "Strom 1"}};
    auto in_cell = [&](int x, int y) {
        for (const auto& p : captions)
            if (x >= p.x && x < p.x + picture.canvas().text_width(p.text) && y >= 235 && y < 235 + f.cell_height())
                return true;
        return false;
    };
    for (const auto& p : captions) {
        int black = 0;
        for (int y = 235; y < 235 + f.cell_height(); ++y)
            for (int x = p.x; x < p.x + picture.canvas().text_width(p.text); ++x) {
                const Color c = b().pixel(x, y);
                // With only these two colours in a cell, its white ground must have covered any
                // silver or blue beneath.
                ASSERT_TRUE(c == clWhite || c == clBlack) << p.text << " at " << x << "," << y;
                black += c == clBlack;
            }
        // A lower bound shows that text is present without fixing the shape of the glyphs.
        EXPECT_GT(black, 20) << p.text;
    }
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x)
            if (!in_cell(x, y)) {
                ASSERT_NE(b().pixel(x, y), clBlack) << x << "," << y;
            }
    EXPECT_EQ(f.cell_height(), 13);
}

TEST_F(Scene, NoTraceOfAnEarlierPictureSurvives) {
    set(28, 20, 0, 180);
    kresli();
    set(1, 5, 0, 0);
    kresli();

    RandomSource other;
    // This picture never had the earlier settings. It is drawn twice because a first picture has a
    // black outline, while the one it is compared with has a blue one.
    Picture clean(picture_font(), other, clBlack);
    clean.vyska = 1;
    clean.dlzka = 0;
    clean.kresli();
    clean.kresli();
    EXPECT_TRUE(picture.bitmap() == clean.bitmap());
}

TEST(SceneFont, CaptionsTakeTheWindowTextColor) {
    RandomSource z;
    const Color red = platform::rgb(200, 0, 0);
    Picture k(picture_font(), z, red);
    k.kresli();
    int red_pixels = 0;
    // The columns stop at 59, before the second caption begins at 63, so the red counted here is
    // the first caption's.
    for (int y = 235; y < 248; ++y)
        for (int x = 13; x < 60; ++x) red_pixels += k.bitmap().pixel(x, y) == red;
    EXPECT_GT(red_pixels, 20);
}
