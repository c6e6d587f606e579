// The whole picture, pixel by pixel where the scene fixes the pixels.
#include "kresba_fixture.h"

using platforma::clBlack;
using platforma::clBlue;
using platforma::clSilver;
using platforma::clWhite;
using platforma::Color;

namespace {

constexpr int vodiace[] = {28, 78, 128, 178, 228};

bool je_vodiaca(int x) {
    for (int v : vodiace)
        if (x == v) return true;
    return false;
}

}  // namespace

class Scena : public KresbaTest, public testing::WithParamInterface<int> {
protected:
    const platforma::Bitmap& b() { return kresba.bitmapa(); }
};

// The first picture has the outline of the black starting pen; every later
// one the blue pen the plants left behind.
TEST_P(Scena, OutlineTakesThePenThePreviousPictureLeft) {
    for (int k = 0; k < GetParam(); ++k) kresli();
    const Color obrys = GetParam() == 1 ? clBlack : clBlue;
    for (int x = 0; x < 256; ++x)
        if (!je_vodiaca(x)) { ASSERT_EQ(b().pixel(x, 0), obrys) << "top row, column " << x; }
    for (int y = 0; y < 256; ++y) {
        if (y == 230) continue;
        ASSERT_EQ(b().pixel(0, y), obrys) << "left column, row " << y;
        ASSERT_EQ(b().pixel(255, y), obrys) << "right column, row " << y;
    }
}

INSTANTIATE_TEST_SUITE_P(Kresba, Scena, testing::Values(1, 2, 3));

TEST_F(Scena, BottomRowHasNoOutlineOfItsOwn) {
    kresli();
    kresli();
    for (int x = 1; x <= 254; ++x) ASSERT_EQ(b().pixel(x, 255), clWhite) << "column " << x;
}

TEST_F(Scena, GroundAndGuideLinesAreSilverAcrossTheOutline) {
    kresli();
    for (int x = 0; x < 256; ++x) {
        const Color c = b().pixel(x, 230);
        ASSERT_TRUE(c == clSilver || c == clBlue) << "ground line, column " << x;
    }
    EXPECT_EQ(b().pixel(0, 230), clSilver);
    EXPECT_EQ(b().pixel(255, 230), clSilver);
    // The guide lines stop at the ground; strom1's lowest branches hang below it.
    for (int x : {28, 78, 128, 178}) EXPECT_EQ(b().pixel(x, 231), clWhite) << "guide line " << x;
    for (int x : vodiace) {
        EXPECT_EQ(b().pixel(x, 0), clSilver) << "guide line " << x << " in the top row";
        EXPECT_EQ(b().pixel(x, 100), clSilver) << "guide line " << x;
    }
}

TEST_F(Scena, PlantsCoverTheGuideLinesInBlue) {
    kresli();
    // rastlina3's stem runs up column 128 for its first five segments.
    for (int y = 230; y > 230 - 35; --y) ASSERT_EQ(b().pixel(128, y), clBlue) << "row " << y;
    EXPECT_EQ(b().pixel(128, 100), clSilver);
}

TEST_F(Scena, CaptionCellsHideTheLinesBelowTheGround) {
    kresli();
    // strom1's segment 0 branches hang from row 230 down to row 237; the
    // caption's white cell begins at row 235.
    EXPECT_EQ(b().pixel(228, 234), clBlue);
    EXPECT_NE(b().pixel(228, 235), clBlue);
    EXPECT_NE(b().pixel(228, 236), clBlue);
}

TEST_F(Scena, CaptionsAreDrawnOnlyInsideTheirCells) {
    kresli();
    kresli();  // a blue outline, so black can only come from the captions
    const platforma::GlyphSource& f = pismo_obrazu();
    const struct {
        int x;
        const char* text;
    } popisy[] = {{13, "Rastl.1"}, {63, "Rastl.2"}, {113, "Rastl.3"}, {163, "Rastl.4"}, {213, "Strom 1"}};
    auto v_bunke = [&](int x, int y) {
        for (const auto& p : popisy)
            if (x >= p.x && x < p.x + kresba.platno().text_width(p.text) && y >= 235 && y < 235 + f.cell_height())
                return true;
        return false;
    };
    for (const auto& p : popisy) {
        int cierne = 0;
        for (int y = 235; y < 235 + f.cell_height(); ++y)
            for (int x = p.x; x < p.x + kresba.platno().text_width(p.text); ++x) {
                const Color c = b().pixel(x, y);
                ASSERT_TRUE(c == clWhite || c == clBlack) << p.text << " at " << x << "," << y;
                cierne += c == clBlack;
            }
        EXPECT_GT(cierne, 20) << p.text;
    }
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x)
            if (!v_bunke(x, y)) { ASSERT_NE(b().pixel(x, y), clBlack) << x << "," << y; }
    EXPECT_EQ(f.cell_height(), 13);
}

TEST_F(Scena, NoTraceOfAnEarlierPictureSurvives) {
    nastav(28, 20, 0, 180);
    kresli();
    nastav(1, 5, 0, 0);
    kresli();

    NahodnyZdroj iny;
    Kresba cista(pismo_obrazu(), iny, clBlack);
    cista.vyska = 1;
    cista.dlzka = 0;
    cista.kresli();
    cista.kresli();
    EXPECT_TRUE(kresba.bitmapa() == cista.bitmapa());
}

TEST(ScenaPismo, CaptionsTakeTheWindowTextColour) {
    NahodnyZdroj z;
    const Color cervena = platforma::rgb(200, 0, 0);
    Kresba k(pismo_obrazu(), z, cervena);
    k.kresli();
    int cervene = 0;
    for (int y = 235; y < 248; ++y)
        for (int x = 13; x < 60; ++x) cervene += k.bitmapa().pixel(x, y) == cervena;
    EXPECT_GT(cervene, 20);
}
