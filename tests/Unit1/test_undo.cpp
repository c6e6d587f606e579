// Undo and redo in the Qt window under Qt's offscreen platform: the keys
// whichever slider has the focus, the exact pictures they bring back with
// their sliders and captions, a press on a slider as one step, and the
// menu's items greyed when there is nothing to go to.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <functional>
#include <vector>

#include "Unit1/qt/Unit1.h"
#include "tests/Unit1/window_fixture.h"

using namespace orvenit;

namespace {

class UndoTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        show();
    }

    void press(QKeyCombination k) {
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : form.get(), k.key(), k.keyboardModifiers());
    }

    // What the window shows: the picture, the sliders and the captions.
    struct Shown {
        platform::Bitmap picture;
        std::vector<int> positions;
        QStringList captions;
        bool operator==(const Shown&) const = default;
    };
    Shown shown() const {
        Shown s{form->bitmap(), {}, {}};
        for (platform::ScrollBar* b : {form->vyska_p, form->linearita_p, form->dlzka_p, form->sub_p})
            s.positions.push_back(b->value());
        for (QLabel* l : {form->Label3, form->Label4, form->Label5, form->Label6}) s.captions << l->text();
        return s;
    }
};

}  // namespace

TEST_F(UndoTest, KeysGoBackAndForthToTheExactPictures) {
    const QKeyCombination undo = Qt::CTRL | Qt::Key_Z;
    const QKeyCombination redo_keys[] = {Qt::CTRL | Qt::SHIFT | Qt::Key_Z, Qt::CTRL | Qt::Key_Y};
    platform::ScrollBar* const sliders[] = {form->vyska_p, form->linearita_p, form->dlzka_p, form->sub_p};
    const Shown first = shown();
    EXPECT_FALSE(form->action_undo->isEnabled());
    EXPECT_FALSE(form->action_redo->isEnabled());
    press(Qt::Key_Right);
    const Shown after_right = shown();
    press(Qt::Key_F5);
    const Shown after_f5 = shown();
    press(Qt::Key_F5);
    const Shown after_f5_f5 = shown();
    // Whichever slider has the focus.
    for (platform::ScrollBar* focus : sliders) {
        focus->setFocus();
        SCOPED_TRACE(focus->accessibleName().toStdString());
        for (const QKeyCombination redo : redo_keys) {
            const int runs = redraws;
            press(undo);
            EXPECT_EQ(shown(), after_f5);
            EXPECT_EQ(redraws, runs + 1);  // drawn once, as a paste
            press(undo);
            EXPECT_EQ(shown(), after_right);
            press(undo);
            EXPECT_EQ(shown(), first);
            EXPECT_EQ(form->bitmap().pixel(0, 0), platform::clBlack);  // the first picture's frame
            EXPECT_FALSE(form->action_undo->isEnabled());
            EXPECT_TRUE(form->action_redo->isEnabled());
            press(undo);  // past the start: nothing
            EXPECT_EQ(redraws, runs + 3);
            press(redo);
            EXPECT_EQ(shown(), after_right);
            press(redo);
            press(redo);
            EXPECT_EQ(shown(), after_f5_f5);
            EXPECT_FALSE(form->action_redo->isEnabled());
            press(redo);  // past the end: nothing
            EXPECT_EQ(redraws, runs + 6);
        }
    }
}

TEST_F(UndoTest, ANewStepDropsWhatLayAhead) {
    press(Qt::Key_Right);
    press(Qt::Key_F5);
    press(Qt::CTRL | Qt::Key_Z);
    press(Qt::CTRL | Qt::Key_Z);
    const Shown first = shown();
    press(Qt::Key_F5);
    const Shown new_step = shown();
    EXPECT_FALSE(form->action_redo->isEnabled());
    press(Qt::CTRL | Qt::Key_Y);
    EXPECT_EQ(shown(), new_step);
    press(Qt::CTRL | Qt::Key_Z);
    EXPECT_EQ(shown(), first);
    EXPECT_FALSE(form->action_undo->isEnabled());
}

// However many pictures a press draws, it is one step.
TEST_F(UndoTest, APressOnASliderIsOneStep) {
    platform::ScrollBar* s = form->dlzka_p;
    press(Qt::Key_F5);
    const Shown before = shown();
    const int runs = redraws;
    const std::function<void()> presses[] = {
        [&] {  // the thumb dragged
            const QPoint inch = center(s, QStyle::SC_ScrollBarSlider);
            QTest::mousePress(s, Qt::LeftButton, {}, inch);
            for (int dx = 2; dx <= 30; dx += 2) {
                const QPointF at(inch + QPoint(dx, 0));
                QMouseEvent move(QEvent::MouseMove, at, s->mapToGlobal(at), Qt::NoButton, Qt::LeftButton,
                                 Qt::NoModifier);
                QApplication::sendEvent(s, &move);
            }
            QTest::mouseRelease(s, Qt::LeftButton, {}, inch + QPoint(30, 0));
        },
        [&] {  // the track held
            const QPoint where(s->width() - 20, s->height() / 2);
            const int from = s->value();
            QTest::mousePress(s, Qt::LeftButton, {}, where);
            // Until it has repeated a few times, however busy the machine.
            EXPECT_TRUE(QTest::qWaitFor([&] { return s->value() >= from + 3; }, 10000));
            QTest::mouseRelease(s, Qt::LeftButton, {}, where);
        },
    };
    std::vector<Shown> after;
    for (const auto& p : presses) {
        const int earlier = redraws;
        p();
        EXPECT_GT(redraws - earlier, 2);
        after.push_back(shown());
    }
    EXPECT_GT(redraws - runs, 6);
    press(Qt::CTRL | Qt::Key_Z);
    EXPECT_EQ(shown(), after[0]);
    press(Qt::CTRL | Qt::Key_Z);
    EXPECT_EQ(shown(), before);
    press(Qt::CTRL | Qt::Key_Y);
    EXPECT_EQ(shown(), after[0]);
    press(Qt::CTRL | Qt::Key_Y);
    EXPECT_EQ(shown(), after[1]);
}
