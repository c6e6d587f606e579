// The picture's magnification: the form's rule at four densities, its texts
// and keys, and the Qt window magnifying by them and remembering the choice.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <memory>

#include "Unit1/form/language.h"
#include "Unit1/form/layout.h"
#include "Unit1/form/magnification.h"
#include "Unit1/qt/Unit1.h"
#include "tests/Unit1/window_fixture.h"

using namespace orvenit;

namespace {

// The window's magnification rule at four densities: which fit the frame
// (Bevel1's box), the start, the fallback, where a picture that outgrows the
// picture control lies, and the keys' steps.
struct MagnificationRule {
    int dpi;
    form::Scale scale;
    int largest, start;
    form::Box largest_place;
    int logo;  // the logo's magnification in its control
};

void PrintTo(const MagnificationRule& r, std::ostream* os) { *os << r.dpi << " dpi"; }

class MagnificationRules : public testing::TestWithParam<MagnificationRule> {};

}  // namespace

TEST_P(MagnificationRules, OfferWhatFitsTheFrameAndFallBackToTheLargest) {
    const MagnificationRule& r = GetParam();
    EXPECT_EQ(form::largest_magnification(r.scale), r.largest);
    EXPECT_EQ(form::start_magnification(r.scale), r.start);
    EXPECT_EQ(form::logo_magnification(r.scale), r.logo);
    EXPECT_EQ(form::shown_magnification(r.scale, 0), r.start);  // nothing remembered
    EXPECT_EQ(form::shown_magnification(r.scale, 1), 1);
    EXPECT_EQ(form::shown_magnification(r.scale, r.largest), r.largest);
    EXPECT_EQ(form::shown_magnification(r.scale, r.largest + 1), r.largest);  // remembered on a denser screen
    EXPECT_EQ(form::picture_place(r.scale, 1), form::scaled(r.scale, form::picture_box));
    const form::Box place = form::picture_place(r.scale, r.largest);
    EXPECT_EQ(place, r.largest_place);
    // The largest picture fits its place, and the frame holds no larger one.
    const form::Box frame = form::scaled(r.scale, form::bevel_box);
    EXPECT_LE(256 * r.largest, std::min(place.width, place.height));
    EXPECT_GT(256 * (r.largest + 1), std::min(frame.width, frame.height));

    using form::MagnificationStep;
    EXPECT_EQ(form::stepped_magnification(1, MagnificationStep::larger, r.largest), std::min(2, r.largest));
    EXPECT_EQ(form::stepped_magnification(r.largest, MagnificationStep::larger, r.largest), r.largest);
    EXPECT_EQ(form::stepped_magnification(r.largest, MagnificationStep::smaller, r.largest),
              std::max(1, r.largest - 1));
    EXPECT_EQ(form::stepped_magnification(1, MagnificationStep::smaller, r.largest), 1);
    EXPECT_EQ(form::stepped_magnification(r.largest, MagnificationStep::original, r.largest), 1);
}

INSTANTIATE_TEST_SUITE_P(Window, MagnificationRules,
                         testing::Values(MagnificationRule{96, {11, 13}, 1, 1, {5, 30, 256, 256}, 1},
                                         MagnificationRule{144, {17, 20}, 1, 1, {8, 46, 394, 394}, 1},
                                         // x2 fills the frame exactly, over its edges; the
                                         // logo's 127-pixel control holds x1 only.
                                         MagnificationRule{192, {22, 25}, 2, 2, {0, 48, 512, 512}, 1},
                                         MagnificationRule{216, {25, 29}, 2, 2, {11, 67, 571, 571}, 2},
                                         // A text height of 26, twice the design: x2 everywhere.
                                         MagnificationRule{200, {22, 26}, 2, 2, {10, 60, 512, 512}, 2}),
                         [](const testing::TestParamInfo<MagnificationRule>& i) {
                             return std::to_string(i.param.dpi) + "dpi";
                         });

TEST(Magnification, TextsAndKeys) {
    EXPECT_EQ(form::magnification_text(1), "×1");
    EXPECT_EQ(form::magnification_text(2), "×2");
    EXPECT_STREQ(form::text(form::Text::magnification_menu), "Zväčšenie");
    EXPECT_STREQ(form::text(form::entry(form::Action::fit_to_frame).text), "Na veľkosť rámu");
}

namespace {

class MagnifiedWindow : public testing::Test {
protected:
    void SetUp() override {
        program_random_source() = RandomSource{};
        forget_magnification();
    }
    void TearDown() override { forget_magnification(); }

    // A window at 192 dpi, shown and active, so that its keys work.
    static std::unique_ptr<TForm1> open(int dpi = 192) {
        auto form = std::make_unique<TForm1>(nullptr, dpi);
        form->show();
        form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
        return form;
    }

    static void press(TForm1& form, QKeyCombination k) {
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : &form, k.key(), k.keyboardModifiers());
    }

    // Pixels of the picture's place that are not the bitmap magnified m
    // times from its top-left, or the form's colour beside it.
    static int wrong_pixels(TForm1& form, int m) {
        const QImage shown = form.grab(form.obraz->geometry()).toImage().convertToFormat(QImage::Format_RGB32);
        const QRgb background = form.palette().color(QPalette::Window).rgb();
        int bad = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x) {
                const bool in_picture = x < 256 * m && y < 256 * m;
                bad += shown.pixel(x, y) != (in_picture ? form.bitmap().pixel(x / m, y / m) : background);
            }
        return bad;
    }

    static QStringList magnification_items(TForm1& form) {
        QStringList items;
        for (QAction* a : form.magnification_menu->actions())
            items << a->text() + (a->isChecked() ? "*" : "") + (a->isEnabled() ? "" : " (disabled)") + "\t" +
                         a->shortcut().toString();
        return items;
    }
};

}  // namespace

// At 192 dpi x2 fills the frame exactly, and with nothing remembered the
// picture starts so; the keys step between what fits, the menu offers it and
// marks the one shown; the picture itself is unchanged.
TEST_F(MagnifiedWindow, KeysAndMenuMagnifyThePictureByWholeSteps) {
    auto form = open();
    EXPECT_EQ(form->magnification(), 2);
    EXPECT_EQ(form->obraz->geometry(), QRect(0, 48, 512, 512));
    EXPECT_EQ(wrong_pixels(*form, 2), 0);
    press(*form, Qt::CTRL | Qt::Key_0);
    ASSERT_EQ(form->magnification(), 1);
    EXPECT_EQ(form->obraz->geometry(), QRect(10, 58, 492, 492));
    EXPECT_EQ(magnification_items(*form),
              QStringList({QString::fromUtf8("×1*\tCtrl+0"), QString::fromUtf8("×2\t"),
                           QString::fromUtf8("Na veľkosť rámu\t"), QString("\t"), QString::fromUtf8("Zväčšiť\tCtrl++"),
                           QString::fromUtf8("Zmenšiť (disabled)\tCtrl+-")}));
    // The magnification's submenu, before the language's.
    const auto* menu = form->obraz->actions().value(form->obraz->actions().size() - 2);
    EXPECT_EQ(menu->text(), QString::fromUtf8("Zväčšenie"));
    EXPECT_EQ(menu->menu(), form->magnification_menu);

    const platform::Bitmap before = form->bitmap();
    const struct {
        QKeyCombination key;
        int magnification;
        QRect place;
    } steps[] = {
        {Qt::CTRL | Qt::Key_Plus, 2, {0, 48, 512, 512}},   {Qt::CTRL | Qt::Key_Plus, 2, {0, 48, 512, 512}},
        {Qt::CTRL | Qt::Key_Minus, 1, {10, 58, 492, 492}}, {Qt::CTRL | Qt::Key_Minus, 1, {10, 58, 492, 492}},
        {Qt::CTRL | Qt::Key_Equal, 2, {0, 48, 512, 512}},  {Qt::CTRL | Qt::Key_0, 1, {10, 58, 492, 492}},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(QKeySequence(s.key).toString().toStdString());
        press(*form, s.key);
        EXPECT_EQ(form->magnification(), s.magnification);
        EXPECT_EQ(form->obraz->geometry(), s.place);
        EXPECT_EQ(wrong_pixels(*form, s.magnification), 0);
    }
    form->magnification_menu->actions().at(2)->trigger();  // to the frame's size
    EXPECT_EQ(form->magnification(), 2);
    EXPECT_TRUE(magnification_items(*form).at(1).startsWith(QString::fromUtf8("×2*")));
    EXPECT_EQ(wrong_pixels(*form, 2), 0);
    form->magnification_menu->actions().at(0)->trigger();
    EXPECT_EQ(form->magnification(), 1);
    EXPECT_TRUE(before == form->bitmap());  // no redraw: the same picture, only larger
}

// The menu says what is true: the frame's size ticked when it is the size
// shown, and a step that cannot act disabled, at each density.
TEST_F(MagnifiedWindow, MenuTicksAndEnablesWhatIsTrue) {
    auto form = open(96);
    EXPECT_EQ(magnification_items(*form),
              QStringList({QString::fromUtf8("×1*\tCtrl+0"), QString::fromUtf8("Na veľkosť rámu*\t"), QString("\t"),
                           QString::fromUtf8("Zväčšiť (disabled)\tCtrl++"),
                           QString::fromUtf8("Zmenšiť (disabled)\tCtrl+-")}));
    form = open(192);
    form->choose_magnification(2);
    EXPECT_EQ(magnification_items(*form),
              QStringList({QString::fromUtf8("×1\tCtrl+0"), QString::fromUtf8("×2*\t"),
                           QString::fromUtf8("Na veľkosť rámu*\t"), QString("\t"),
                           QString::fromUtf8("Zväčšiť (disabled)\tCtrl++"), QString::fromUtf8("Zmenšiť\tCtrl+-")}));
    form->choose_magnification(1);
    EXPECT_EQ(magnification_items(*form).at(2), QString::fromUtf8("Na veľkosť rámu\t"));
}

// A key that cannot change the size shown changes nothing: ×2 remembered
// from a denser screen stays remembered through Ctrl++ and Ctrl+0 at 96 dpi.
TEST_F(MagnifiedWindow, AKeyThatCannotActKeepsTheRememberedChoice) {
    {
        auto form = open(192);
        press(*form, Qt::CTRL | Qt::Key_0);
        press(*form, Qt::CTRL | Qt::Key_Plus);
        ASSERT_EQ(form->magnification(), 2);
    }
    {
        auto form = open(96);
        ASSERT_EQ(form->magnification(), 1);
        for (const QKeyCombination key : {Qt::CTRL | Qt::Key_Plus, Qt::CTRL | Qt::Key_Minus, Qt::CTRL | Qt::Key_0})
            press(*form, key);
        EXPECT_EQ(form->magnification(), 1);
    }
    auto form = open(192);
    EXPECT_EQ(form->magnification(), 2);
    // Remembered, not merely the start: Ctrl+- at 192 dpi ends at x1.
    press(*form, Qt::CTRL | Qt::Key_Minus);
    EXPECT_EQ(form->magnification(), 1);
}

// The choice is there at the next start; where it no longer fits, the largest
// that does is shown, and the choice is kept for a screen where it fits.
TEST_F(MagnifiedWindow, ChoiceSurvivesARestartAndFallsBackWhereItDoesNotFit) {
    {
        auto form = open();
        press(*form, Qt::CTRL | Qt::Key_0);
        ASSERT_EQ(form->magnification(), 1);
    }
    {
        auto form = open();
        EXPECT_EQ(form->magnification(), 1);
        EXPECT_EQ(form->obraz->geometry(), QRect(10, 58, 492, 492));
        EXPECT_EQ(wrong_pixels(*form, 1), 0);
        press(*form, Qt::CTRL | Qt::Key_Plus);
        ASSERT_EQ(form->magnification(), 2);
    }
    {
        auto form = open();
        EXPECT_EQ(form->magnification(), 2);
        EXPECT_EQ(form->obraz->geometry(), QRect(0, 48, 512, 512));
        EXPECT_EQ(wrong_pixels(*form, 2), 0);
    }
    {
        auto form = open(144);
        EXPECT_EQ(form->magnification(), 1);
        EXPECT_EQ(wrong_pixels(*form, 1), 0);
    }
    auto form = open();
    EXPECT_EQ(form->magnification(), 2);
}
