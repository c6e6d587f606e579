// Lines, rectangles and text on the bitmap, and the plant frame of ciara.
#include <limits>
#include <string>
#include <tuple>

#include "kresba_fixture.h"

using platforma::Bitmap;
using platforma::Canvas;
using platforma::clBlack;
using platforma::clBlue;
using platforma::clWhite;

namespace {

int pocet(const Bitmap& b, platforma::Color c) {
    int n = 0;
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x) n += b.pixel(x, y) == c;
    return n;
}

}  // namespace

TEST_F(KresbaTest, CiaraDrawsItsFirstPointAndOmitsItsLast) {
    kresba.ciara(0, 0, 0, 10);
    for (int y = 221; y <= 230; ++y) EXPECT_EQ(kresba.bitmapa().pixel(128, y), clBlack) << "row " << y;
    EXPECT_EQ(kresba.bitmapa().pixel(128, 220), clWhite);
    EXPECT_EQ(pocet(kresba.bitmapa(), clBlack), 10);
}

TEST_F(KresbaTest, CiaraBetweenEqualPointsDrawsNothing) {
    kresba.ciara(5, 5, 5, 5);
    EXPECT_EQ(pocet(kresba.bitmapa(), clWhite), 256 * 256);
}

TEST_F(KresbaTest, PlantFrameCornersAreThePictureCorners) {
    kresba.ciara(-128, 230, -129, 230);
    kresba.ciara(127, -25, 128, -25);
    EXPECT_EQ(kresba.bitmapa().pixel(0, 0), clBlack);
    EXPECT_EQ(kresba.bitmapa().pixel(255, 255), clBlack);
    EXPECT_EQ(pocet(kresba.bitmapa(), clBlack), 2);
}

TEST_F(KresbaTest, LinesOutsideThePictureAreClippedSilently) {
    kresba.ciara(-300, 100, 0, 100);  // partly outside: columns 0..127 of row 130
    for (int x = 0; x < 128; ++x) ASSERT_EQ(kresba.bitmapa().pixel(x, 130), clBlack);
    EXPECT_EQ(kresba.bitmapa().pixel(128, 130), clWhite);
    EXPECT_EQ(pocet(kresba.bitmapa(), clBlack), 128);
    kresba.ciara(-500, 500, 500, 400);  // wholly above
    kresba.ciara(2000000000, 0, -2000000000, 1);  // far outside on both ends
    EXPECT_EQ(pocet(kresba.bitmapa(), clBlack), 128 + 256);
}

// A line clipped to the bitmap shows exactly the pixels it has unclipped.
class SikmaCiara : public testing::TestWithParam<std::tuple<int, int, int, int>> {};

TEST_P(SikmaCiara, ClippingKeepsEveryPixelInPlace) {
    const auto [x1, y1, x2, y2] = GetParam();
    constexpr int okraj = 400;
    Bitmap velka(256 + 2 * okraj, 256 + 2 * okraj), mala(256, 256);
    Canvas cv(velka, pismo_obrazu(), clBlack), cm(mala, pismo_obrazu(), clBlack);
    cv.move_to(x1 + okraj, y1 + okraj);
    cv.line_to(x2 + okraj, y2 + okraj);
    cm.move_to(x1, y1);
    cm.line_to(x2, y2);
    int na_velkej = 0;
    for (int y = 0; y < velka.height(); ++y)
        for (int x = 0; x < velka.width(); ++x) na_velkej += velka.pixel(x, y) == clBlack;
    EXPECT_EQ(na_velkej, std::max(std::abs(x2 - x1), std::abs(y2 - y1)));  // one pixel per step, end omitted
    EXPECT_EQ(velka.pixel(x2 + okraj, y2 + okraj), clWhite);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x)
            ASSERT_EQ(mala.pixel(x, y), velka.pixel(x + okraj, y + okraj)) << x << "," << y;
}

INSTANTIATE_TEST_SUITE_P(Platno, SikmaCiara,
                         testing::Values(std::make_tuple(-100, -30, 300, 290), std::make_tuple(300, 10, -50, 200),
                                         std::make_tuple(20, -200, 60, 300), std::make_tuple(200, 350, 180, -90),
                                         std::make_tuple(10, 10, 40, 17), std::make_tuple(40, 17, 10, 10),
                                         std::make_tuple(-5, 250, 260, 245), std::make_tuple(0, 0, 255, 255),
                                         std::make_tuple(30, 30, 31, 36)));

// Lines whose ends lie anywhere in the int32 range still put each pixel where
// the ideal line is; the steps before the bitmap must not overflow.
struct DalekaCiara {
    const char* meno;
    int x1, y1, x2, y2;
    bool (*na_ciare)(int x, int y);
};

void PrintTo(const DalekaCiara& c, std::ostream* os) { *os << c.meno; }

class DalekeCiary : public testing::TestWithParam<DalekaCiara> {};

TEST_P(DalekeCiary, EndsAtTheLimitsOfInt32DrawTheIdealLine) {
    const DalekaCiara& c = GetParam();
    Bitmap b(256, 256);
    Canvas cv(b, pismo_obrazu(), clBlack);
    cv.move_to(c.x1, c.y1);
    cv.line_to(c.x2, c.y2);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) ASSERT_EQ(b.pixel(x, y) == clBlack, c.na_ciare(x, y)) << x << "," << y;
}

constexpr int int_min = std::numeric_limits<int>::min();
constexpr int int_max = std::numeric_limits<int>::max();

INSTANTIATE_TEST_SUITE_P(
    Platno, DalekeCiary,
    testing::Values(
        DalekaCiara{"diagonal", int_min, int_min, int_max, int_max, [](int x, int y) { return x == y; }},
        DalekaCiara{"diagonal_backwards", int_max, int_max, int_min, int_min, [](int x, int y) { return x == y; }},
        DalekaCiara{"antidiagonal", int_max, 255 - int_max, 255 - int_max, int_max,
                    [](int x, int y) { return x + y == 255; }},
        DalekaCiara{"row", int_min, 100, int_max, 100, [](int, int y) { return y == 100; }},
        DalekaCiara{"column", 7, int_max, 7, int_min, [](int x, int) { return x == 7; }}),
    [](const testing::TestParamInfo<DalekaCiara>& i) { return std::string(i.param.meno); });

// A 10 x 10 white bitmap with a blue pen and a silver brush.
class Obdlznik : public testing::Test {
protected:
    Bitmap b{10, 10};
    Canvas c{b, pismo_obrazu(), clBlack};
    void SetUp() override {
        c.pen.color = clBlue;
        c.brush.color = platforma::clSilver;
    }
};

TEST_F(Obdlznik, CoversUpToButNotIncludingItsSecondCorner) {
    c.rectangle(2, 2, 6, 5);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) {
            const bool vnutri = x >= 2 && x <= 5 && y >= 2 && y <= 4;
            const bool okraj = vnutri && (x == 2 || x == 5 || y == 2 || y == 4);
            EXPECT_EQ(b.pixel(x, y), okraj ? clBlue : vnutri ? platforma::clSilver : clWhite) << x << "," << y;
        }
}

TEST_F(Obdlznik, ReachingPastTheBitmapHasNoEdgeThere) {
    c.rectangle(0, 0, 10, 20);
    EXPECT_EQ(b.pixel(9, 5), clBlue);               // right edge, column 9
    EXPECT_EQ(b.pixel(5, 9), platforma::clSilver);  // the bottom edge is row 19
}

TEST(Platno, TextCellIsOpaqueAndAsWideAsTheText) {
    Bitmap b(80, 30);
    Canvas c(b, pismo_obrazu(), clBlack);
    c.pen.color = clBlue;
    c.brush.color = clBlue;
    c.rectangle(0, 0, 80, 30);
    c.brush.color = clWhite;
    c.text_out(5, 3, "Rastl.1");
    const int w = c.text_width("Rastl.1");
    const int h = pismo_obrazu().cell_height();
    EXPECT_GT(w, 25);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 80; ++x) {
            const bool v_bunke = x >= 5 && x < 5 + w && y >= 3 && y < 3 + h;
            if (v_bunke)
                EXPECT_NE(b.pixel(x, y), clBlue) << x << "," << y;
            else
                EXPECT_EQ(b.pixel(x, y), clBlue) << x << "," << y;
        }
    EXPECT_EQ(c.position(), (platforma::Point{5 + w, 3}));
}
