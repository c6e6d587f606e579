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

// Every line, inside the bitmap or reaching out of it, in every direction,
// puts its pixels where the rule says: step t of the major axis has the minor
// coordinate minor0 + t * dminor / steps rounded half up, the end left out.
TEST(Platno, LinesFollowTheRoundingRuleInEveryDirection) {
    NahodnyZdroj zdroj;
    const auto suradnica = [&zdroj] { return int(nahodne(zdroj, 360)) - 52; };  // -52 .. 307
    for (int n = 0; n < 1500; ++n) {
        const int x1 = suradnica(), y1 = suradnica();
        // Short lines most of the time, as the plants have them.
        const int x2 = n % 3 ? x1 + int(nahodne(zdroj, 41)) - 20 : suradnica();
        const int y2 = n % 3 ? y1 + int(nahodne(zdroj, 41)) - 20 : suradnica();
        Bitmap b(256, 256), ocakavana(256, 256);
        Canvas c(b, pismo_obrazu(), clBlack);
        c.pen.color = clBlue;
        c.move_to(x1, y1);
        c.line_to(x2, y2);
        const long long dx = x2 - x1, dy = y2 - y1;
        const bool x_hlavna = std::llabs(dx) >= std::llabs(dy);
        const long long kroky = x_hlavna ? std::llabs(dx) : std::llabs(dy);
        for (long long t = 0; t < kroky; ++t) {
            const long long hlavna = (x_hlavna ? x1 : y1) + t * ((x_hlavna ? dx : dy) > 0 ? 1 : -1);
            const long long citatel = 2 * t * (x_hlavna ? dy : dx) + kroky, menovatel = 2 * kroky;
            const long long podiel = citatel / menovatel - (citatel % menovatel < 0 ? 1 : 0);
            const long long vedlajsia = (x_hlavna ? y1 : x1) + podiel;
            const long long x = x_hlavna ? hlavna : vedlajsia, y = x_hlavna ? vedlajsia : hlavna;
            if (x >= 0 && x < 256 && y >= 0 && y < 256) ocakavana.set_pixel(int(x), int(y), clBlue);
        }
        ASSERT_EQ(b, ocakavana) << "(" << x1 << "," << y1 << ") to (" << x2 << "," << y2 << ")";
    }
}

// A text is drawn from its cell remembered the first time; the cell follows
// the brush and font colours and is cut at the bitmap's edges like the text.
TEST(Platno, RememberedTextCellsFollowTheColoursAndTheEdges) {
    const auto kresli = [](Canvas& c) {
        c.text_out(5, 3, "Rastl.1");
        c.brush.color = platforma::clSilver;
        c.font_color = clBlue;
        c.text_out(40, 20, "Rastl.1");
        c.brush.color = clWhite;
        c.font_color = clBlack;
        c.text_out(-7, -4, "Rastl.1");
        c.text_out(60, 25, "Strom 1");
        c.text_out(5, 3, "Rastl.1");
    };
    Bitmap b(80, 30);
    Canvas c(b, pismo_obrazu(), clBlack);
    c.text_out(0, 0, "Rastl.1");  // remembered before the colours change
    kresli(c);

    // The same texts drawn character by character onto a fresh bitmap.
    Bitmap ocakavana(80, 30);
    const auto text = [&ocakavana](int x, int y, std::string_view t, platforma::Color pozadie,
                                   platforma::Color farba) {
        const platforma::GlyphSource& f = pismo_obrazu();
        int pero = x;
        for (char ch : t) {
            const platforma::Glyph& g = f.glyph(char32_t(ch));
            for (int yy = y; yy < y + f.cell_height(); ++yy)
                for (int xx = pero; xx < pero + g.advance; ++xx)
                    if (ocakavana.contains(xx, yy)) ocakavana.set_pixel(xx, yy, pozadie);
            pero += g.advance;
        }
        pero = x;
        for (char ch : t) {
            const platforma::Glyph& g = f.glyph(char32_t(ch));
            for (int r = 0; r < g.rows; ++r)
                for (int s = 0; s < g.width; ++s) {
                    const int xx = pero + g.left + s, yy = y + f.ascent() - g.top + r;
                    if (g.ink[std::size_t(r * g.width + s)] && ocakavana.contains(xx, yy))
                        ocakavana.set_pixel(xx, yy, farba);
                }
            pero += g.advance;
        }
    };
    text(0, 0, "Rastl.1", clWhite, clBlack);
    text(5, 3, "Rastl.1", clWhite, clBlack);
    text(40, 20, "Rastl.1", platforma::clSilver, clBlue);
    text(-7, -4, "Rastl.1", clWhite, clBlack);
    text(60, 25, "Strom 1", clWhite, clBlack);
    text(5, 3, "Rastl.1", clWhite, clBlack);
    EXPECT_EQ(b, ocakavana);
    EXPECT_EQ(c.position(), (platforma::Point{5 + c.text_width("Rastl.1"), 3}));
}

// Vertical lines drawn together are the lines drawn one after another, up or
// down, clipped or not, and leave the position where the last one does.
TEST(Platno, VerticalLinesTogetherAreTheLinesOneByOne) {
    const int stlpce[] = {-3, 0, 28, 77, 78, 255, 256, 400};
    const int konce[][2] = {{-70, 230}, {230, -70}, {10, 11}, {11, 10}, {5, 5}, {-20, -1}, {300, 250},
                            {std::numeric_limits<int>::min(), std::numeric_limits<int>::max()}};
    for (const auto& [y1, y2] : konce) {
        Bitmap spolu(256, 256), po_jednej(256, 256);
        Canvas a(spolu, pismo_obrazu(), clBlack), b(po_jednej, pismo_obrazu(), clBlack);
        a.pen.color = b.pen.color = platforma::clSilver;
        a.move_to(1, 2);
        b.move_to(1, 2);
        a.vertical_lines(stlpce, y1, y2);
        for (int x : stlpce) {
            b.move_to(x, y1);
            b.line_to(x, y2);
        }
        EXPECT_EQ(spolu, po_jednej) << y1 << " to " << y2;
        EXPECT_EQ(a.position(), b.position()) << y1 << " to " << y2;
    }
}
