// The sliders themselves: the square thumb in every style and the visible
// focus, under Qt's offscreen platform.
#include <gtest/gtest.h>

#include <QApplication>
#include <QStyleFactory>
#include <QStyleOptionSlider>
#include <QTest>
#include <memory>

#include "Unit1/qt/Unit1.h"
#include "tests/Unit1/window_fixture.h"

using namespace orvenit;

namespace {

QRect inch(platform::ScrollBar* s) { return slider_part(s, QStyle::SC_ScrollBarSlider); }

}  // namespace

TEST(Slider, ThumbIsSquareInEveryStyleAndEveryValueHasItsPlace) {
    platform::ScrollBar s;
    s.setGeometry(0, 0, 116, 16);
    s.setRange(-140, 180);
    for (const QString& name : QStyleFactory::keys()) {
        SCOPED_TRACE(name.toStdString());
        std::unique_ptr<QStyle> style(QStyleFactory::create(name));
        s.setStyle(style.get());
        s.setValue(-140);
        const QRect first = inch(&s);
        EXPECT_EQ(first.size(), QSize(16, 16));
        s.setValue(180);
        const QRect last = inch(&s);
        EXPECT_EQ(last.size(), QSize(16, 16));
        EXPECT_GT(last.left(), first.left());
        s.setStyle(nullptr);
    }
}

// An unfocused thumb stands out of its track by a raised edge in every
// style: its right and bottom edge the palette's shadow, its top and left
// the light.
TEST(Slider, EveryThumbHasAVisibleEdge) {
    platform::ScrollBar s;
    s.setGeometry(0, 0, 116, 16);
    s.setRange(-20, 20);
    s.setValue(5);
    for (const QString& name : QStyleFactory::keys()) {
        SCOPED_TRACE(name.toStdString());
        std::unique_ptr<QStyle> style(QStyleFactory::create(name));
        s.setStyle(style.get());
        const QImage shown = s.grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QRect thumb = inch(&s);
        const QRgb shadow = s.palette().color(QPalette::Shadow).rgb(), light = s.palette().color(QPalette::Light).rgb();
        int wrong = 0;
        for (int i = 1; i < thumb.width() - 1; ++i) {
            wrong += shown.pixel(thumb.left() + i, thumb.bottom()) != shadow;
            wrong += shown.pixel(thumb.left() + i - 1, thumb.top()) != light;
        }
        for (int i = 1; i < thumb.height() - 1; ++i) {
            wrong += shown.pixel(thumb.right(), thumb.top() + i) != shadow;
            wrong += shown.pixel(thumb.left(), thumb.top() + i - 1) != light;
        }
        EXPECT_EQ(wrong, 0);
        s.setStyle(nullptr);
    }
}

TEST(Slider, FocusIsVisibleAndMovesWithTab) {
    program_random_source() = RandomSource{};
    TForm1 form;
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    ASSERT_EQ(QApplication::focusWidget(), form.vyska_p);
    const QImage first_focused = form.vyska_p->grab().toImage();
    const QImage second_unfocused = form.linearita_p->grab().toImage();
    QTest::keyClick(form.vyska_p, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), form.linearita_p);
    EXPECT_NE(form.vyska_p->grab().toImage(), first_focused);         // it lost the frame
    EXPECT_NE(form.linearita_p->grab().toImage(), second_unfocused);  // and the next one has it
}
