// The window on screens of other densities, under Qt's offscreen platform
// (Density.* with a device pixel ratio of 2).
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <memory>

#include "Unit1/qt/Unit1.h"
#include "Unit1/form/layout.h"
#include "tests/Unit1/window_fixture.h"

using namespace orvenit;

namespace {

struct Density {
    int dpi;
    int font_height, text_height;  // the form font's character and text height
    QSize window;                  // client area
    QRect obraz;                   // the picture control
    int magnification;             // whole magnification of the picture
};

void PrintTo(const Density& h, std::ostream* os) { *os << h.dpi << " dpi"; }

class Densities : public testing::TestWithParam<Density> {
protected:
    void SetUp() override {
        program_random_source() = RandomSource{};
        forget_magnification();
    }
};

}  // namespace

// The character height is 11 x dpi / 96 rounded, the text height Liberation
// Sans' ascent + descent at it; the window scales by text height / 13 only
// when that is not 13, and never moves.
TEST_P(Densities, WindowScalesByTheTextHeightAndShowsThePictureWhole) {
    const Density& h = GetParam();
    TForm1 form(nullptr, h.dpi);
    EXPECT_EQ(form.scale().font_height, h.font_height);
    EXPECT_EQ(form.scale().text_height, h.text_height);
    EXPECT_EQ(form.pos(), QPoint(269, 126));
    EXPECT_EQ(form.size(), h.window);
    EXPECT_EQ(form.obraz->geometry(), h.obraz);
    EXPECT_EQ(form.obraz->magnification(), h.magnification);
    EXPECT_EQ(form.Image1->magnification(), form::logo_magnification(form.scale()));
    EXPECT_EQ(form.Label3->font().pixelSize(), form::mul_div(11, h.text_height, 13));

    // On screen: each bitmap pixel a whole block at the top-left, the rest of
    // the control the form's colour.
    form.show();
    const QImage shown = form.grab(form.obraz->geometry()).toImage().convertToFormat(QImage::Format_RGB32);
    const QRgb background = form.palette().color(QPalette::Window).rgb();
    const int m = h.magnification;
    int bad = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) {
            const bool in_picture = x < 256 * m && y < 256 * m;
            const QRgb expected_pixel = in_picture ? form.bitmap().pixel(x / m, y / m) : background;
            bad += shown.pixel(x, y) != expected_pixel;
        }
    EXPECT_EQ(bad, 0);
}

INSTANTIATE_TEST_SUITE_P(Window, Densities,
                         testing::Values(Density{96, 11, 13, {396, 295}, {5, 30, 256, 256}, 1},
                                         Density{100, 11, 13, {396, 295}, {5, 30, 256, 256}, 1},
                                         Density{104, 12, 14, {426, 318}, {5, 32, 276, 276}, 1},
                                         Density{110, 13, 15, {457, 340}, {6, 35, 295, 295}, 1},
                                         Density{120, 14, 16, {487, 363}, {6, 37, 315, 315}, 1},
                                         Density{144, 17, 20, {609, 454}, {8, 46, 394, 394}, 1},
                                         // x2 fills the frame exactly, over its edges.
                                         Density{192, 22, 25, {762, 567}, {0, 48, 512, 512}, 2},
                                         Density{216, 25, 29, {883, 658}, {11, 67, 571, 571}, 2}),
                         [](const testing::TestParamInfo<Density>& i) { return std::to_string(i.param.dpi) + "dpi"; });

// Run with QT_SCALE_FACTOR=2: the whole window scales and the picture is
// magnified pixel by pixel, never smoothed.
TEST(Density, DenserScreenMagnifiesThePictureWithoutBlur) {
    program_random_source() = RandomSource{};
    TForm1 form;
    form.show();
    if (form.devicePixelRatioF() != 2) GTEST_SKIP() << "needs a device pixel ratio of 2";
    const QImage shown = form.obraz->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shown.size(), QSize(512, 512));
    for (int y = 0; y < 512; ++y)
        for (int x = 0; x < 512; ++x) ASSERT_EQ(shown.pixel(x, y), form.bitmap().pixel(x / 2, y / 2)) << x << "," << y;
}
