// The window on screens of other densities, the square thumb and the visible
// focus, under Qt's offscreen platform.
#include <gtest/gtest.h>

#include <QApplication>
#include <QStyleFactory>
#include <QStyleOptionSlider>
#include <QTest>
#include <memory>

#include "Unit1.h"
#include "okno_fixture.h"

namespace {

struct Hustota {
    int dpi;
    int vyska_pisma, vyska_textu;  // the form font's character and text height
    QSize okno;                    // client area
    QRect obraz;                   // the picture control
    int zvacsenie;                 // whole magnification of the picture
};

void PrintTo(const Hustota& h, std::ostream* os) { *os << h.dpi << " dpi"; }

class Hustoty : public testing::TestWithParam<Hustota> {
protected:
    void SetUp() override { programovy_zdroj() = NahodnyZdroj{}; }
};

QRect palec(platforma::ScrollBar* s) { return cast_posuvnika(s, QStyle::SC_ScrollBarSlider); }

}  // namespace

// The character height is 11 x dpi / 96 rounded, the text height Liberation
// Sans' ascent + descent at it; the window scales by text height / 13 only
// when that is not 13, and never moves.
TEST_P(Hustoty, WindowScalesByTheTextHeightAndShowsThePictureWhole) {
    const Hustota& h = GetParam();
    TForm1 form(nullptr, h.dpi);
    EXPECT_EQ(form.mierka().vyska_pisma, h.vyska_pisma);
    EXPECT_EQ(form.mierka().vyska_textu, h.vyska_textu);
    EXPECT_EQ(form.pos(), QPoint(269, 126));
    EXPECT_EQ(form.size(), h.okno);
    EXPECT_EQ(form.obraz->geometry(), h.obraz);
    EXPECT_EQ(form.obraz->magnification(), h.zvacsenie);
    EXPECT_EQ(form.Label3->font().pixelSize(), mul_div(11, h.vyska_textu, 13));

    // On screen: each bitmap pixel a whole block at the top-left, the rest of
    // the control the form's colour.
    form.show();
    const QImage ukazany = form.grab(form.obraz->geometry()).toImage().convertToFormat(QImage::Format_RGB32);
    const QRgb pozadie = form.palette().color(QPalette::Window).rgb();
    const int m = h.zvacsenie;
    int zle = 0;
    for (int y = 0; y < ukazany.height(); ++y)
        for (int x = 0; x < ukazany.width(); ++x) {
            const bool v_obraze = x < 256 * m && y < 256 * m;
            const QRgb cakany = v_obraze ? form.bitmapa().pixel(x / m, y / m) : pozadie;
            zle += ukazany.pixel(x, y) != cakany;
        }
    EXPECT_EQ(zle, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Okno, Hustoty,
    testing::Values(Hustota{96, 11, 13, {396, 295}, {5, 30, 256, 256}, 1},
                    Hustota{100, 11, 13, {396, 295}, {5, 30, 256, 256}, 1},
                    Hustota{104, 12, 14, {426, 318}, {5, 32, 276, 276}, 1},
                    Hustota{110, 13, 15, {457, 340}, {6, 35, 295, 295}, 1},
                    Hustota{120, 14, 16, {487, 363}, {6, 37, 315, 315}, 1},
                    Hustota{144, 17, 20, {609, 454}, {8, 46, 394, 394}, 1},
                    Hustota{192, 22, 25, {762, 567}, {10, 58, 492, 492}, 1},
                    Hustota{216, 25, 29, {883, 658}, {11, 67, 571, 571}, 2}),
    [](const testing::TestParamInfo<Hustota>& i) { return std::to_string(i.param.dpi) + "dpi"; });

TEST(Posuvnik, ThumbIsSquareInEveryStyleAndEveryValueHasItsPlace) {
    platforma::ScrollBar s;
    s.setGeometry(0, 0, 116, 16);
    s.setRange(-140, 180);
    for (const QString& meno : QStyleFactory::keys()) {
        SCOPED_TRACE(meno.toStdString());
        std::unique_ptr<QStyle> styl(QStyleFactory::create(meno));
        s.setStyle(styl.get());
        s.setValue(-140);
        const QRect prvy = palec(&s);
        EXPECT_EQ(prvy.size(), QSize(16, 16));
        s.setValue(180);
        const QRect posledny = palec(&s);
        EXPECT_EQ(posledny.size(), QSize(16, 16));
        EXPECT_GT(posledny.left(), prvy.left());
        s.setStyle(nullptr);
    }
}

TEST(Posuvnik, FocusIsVisibleAndMovesWithTab) {
    programovy_zdroj() = NahodnyZdroj{};
    TForm1 form;
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    ASSERT_EQ(QApplication::focusWidget(), form.vyska_p);
    const QImage so_zameranim = form.vyska_p->grab().toImage();
    const QImage bez_zamerania_druhy = form.linearita_p->grab().toImage();
    QTest::keyClick(form.vyska_p, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), form.linearita_p);
    EXPECT_NE(form.vyska_p->grab().toImage(), so_zameranim);  // it lost the frame
    EXPECT_NE(form.linearita_p->grab().toImage(), bez_zamerania_druhy);  // and the next one has it
}
