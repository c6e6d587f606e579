// The window: layout, sliders and what they draw.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QMessageBox>
#include <QStyleFactory>
#include <QStyleOptionSlider>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <memory>

#include "tests/Unit1/window_fixture.h"
#include "Unit1/qt/Unit1.h"
#include "tests/process.h"

using namespace orvenit;

TEST_F(WindowTest, WindowIsPlacedSizedAndTitledAsDesigned) {
    EXPECT_EQ(form->windowTitle(), QString::fromUtf8("Orvenit / Klíčok"));
    EXPECT_EQ(form->pos(), QPoint(269, 126));
    EXPECT_EQ(form->size(), QSize(396, 295));
    // Equal minimum and maximum sizes are what keep a user from resizing the window; the size
    // check above would pass for a resizable one too.
    EXPECT_EQ(form->minimumSize(), form->maximumSize());
    const Qt::WindowFlags f = form->windowFlags();
    EXPECT_FALSE(f & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(f & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(f & Qt::WindowSystemMenuHint);
}

// What a screen reader hears (through AT-SPI: "frame", "image", "scroll
// bar"): the window by its title, the picture and the logo as named images
// inside it, the sliders still scroll bars. The sliders' names and values and
// the picture's recipe: ActionsTest.
TEST_F(WindowTest, ScreenReadersHearAFrameWithImagesAndScrollBars) {
    struct Case {
        QWidget* widget;
        QAccessible::Role role;
        const char* name;
    } const cases[] = {
        {form.get(), QAccessible::Window, "Orvenit / Klíčok"},  {form->obraz, QAccessible::Graphic, "Obrázok rastlín"},
        {form->Image1, QAccessible::Graphic, "Klíčok"},         {form->vyska_p, QAccessible::ScrollBar, "Výška"},
        {form->sub_p, QAccessible::ScrollBar, "Sub-linearita"},
    };
    // The window's own interface is the frame, and the loop compares the parent of each other
    // widget with it, so it is fetched and asserted once beforehand.
    QAccessibleInterface* const frame = QAccessible::queryAccessibleInterface(form.get());
    ASSERT_NE(frame, nullptr);
    for (const Case& c : cases) {
        QAccessibleInterface* const interface = QAccessible::queryAccessibleInterface(c.widget);
        ASSERT_NE(interface, nullptr) << c.name;
        EXPECT_EQ(interface->role(), c.role) << c.name;
        EXPECT_EQ(interface->text(QAccessible::Name), QString::fromUtf8(c.name));
        // The window is skipped here, because it is the frame itself and not one of its children.
        if (c.widget != form.get()) {
            EXPECT_EQ(interface->parent(), frame) << c.name;
        }
    }
    // The recipe need only occur somewhere in the description, so words around it may change
    // without breaking this test.
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(form->obraz)
                    ->text(QAccessible::Description)
                    .contains(QString::fromStdString(write_recipe(form->recipe()))));
}

TEST_F(WindowTest, ControlsAreCreatedInOrderWhereTheLayoutPutsThem) {
    struct Control {
        QWidget* w;
        QRect slot;  // width left 0 for labels: they size themselves to their text
    };
    // The rows stand in creation order, the order in which Qt lists children. Raising or lowering
    // a child reorders that list and would fail the test just as a changed creation order would.
    const Control table[] = {
        {form->Bevel1, {0, 25, 266, 266}},       {form->obraz, {5, 30, 256, 256}},
        {form->Image1, {300, 225, 66, 66}},      {form->Label1, {300, 205, 0, 13}},
        {form->Label2, {5, 5, 0, 13}},           {form->Label3, {275, 30, 0, 13}},
        {form->Label4, {275, 75, 0, 13}},        {form->Label5, {275, 115, 0, 13}},
        {form->Label6, {275, 160, 0, 13}},       {form->vyska_p, {275, 50, 116, 16}},
        {form->linearita_p, {275, 90, 116, 16}}, {form->dlzka_p, {275, 135, 116, 16}},
        {form->sub_p, {275, 175, 116, 16}},
    };
    QList<QWidget*> children = form->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    // An assertion and not an expectation, because the loop below indexes children up to 12. It
    // also catches a widget added directly to the window without a row in the table.
    ASSERT_EQ(children.size(), 13);
    for (int k = 0; k < 13; ++k) {
        const Control& o = table[k];
        EXPECT_EQ(children[k], o.w) << "control " << k;
        EXPECT_EQ(o.w->pos(), o.slot.topLeft()) << "control " << k;
        // A slot of width 0 skips the size comparison. Label1, {300, 205, 0, 13}, is checked here
        // for its position only; its height of 13 and its width come from the label branch below.
        if (o.slot.width()) {
            EXPECT_EQ(o.w->size(), o.slot.size()) << "control " << k;
        }
        if (auto* l = qobject_cast<QLabel*>(o.w)) {
            EXPECT_EQ(l->height(), 13);
            // The expected width is measured with the label's own font, so the check holds
            // whichever font the machine supplies.
            EXPECT_EQ(l->width(), l->fontMetrics().horizontalAdvance(l->text())) << l->text().toStdString();
            EXPECT_TRUE(l->font().bold());
            EXPECT_EQ(l->focusPolicy(), Qt::NoFocus);
        }
    }
    EXPECT_EQ(form->Label2->text(), QString::fromUtf8("Tvorba rastlín pomocou L-systémov"));
    EXPECT_EQ(form->Label2->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    EXPECT_EQ(form->obraz->focusPolicy(), Qt::NoFocus);
}

TEST_F(WindowTest, StartsWithTheFirstPictureAndTheInitialCaptions) {
    EXPECT_EQ(form->Label3->text(), QString::fromUtf8("Výška: 10"));
    EXPECT_EQ(form->Label4->text(), QString::fromUtf8("Linearita: 5"));
    EXPECT_EQ(form->Label5->text(), QString::fromUtf8("Dĺžka linearity: 2"));
    EXPECT_EQ(form->Label6->text(), QString::fromUtf8("Sub-linearita: 0"));
    EXPECT_EQ(form->vyska, 10);
    EXPECT_EQ(form->linearita, 5);
    EXPECT_EQ(form->dlzka, 2);
    EXPECT_EQ(form->sub, 0);
    // Building the window drew one picture (40 random values) and ran no handler.
    RandomSource after_first;
    // A new RandomSource starts where SetUp put the program's source. Without that reset the
    // comparison would depend on how many pictures earlier tests in the same process had drawn.
    after_first.skip(40);
    EXPECT_EQ(program_random_source().state(), after_first.state());
    EXPECT_EQ(form->bitmap().pixel(0, 0), platform::clBlack);  // only the first picture has it
}

TEST_F(WindowTest, SlidersHaveTheirRangesAndTabOrder) {
    // The array order is also the expected tab order, which the second loop relies on.
    platform::ScrollBar* sliders[] = {form->vyska_p, form->linearita_p, form->dlzka_p, form->sub_p};
    const int ranges[4][3] = {{1, 28, 10}, {-20, 20, 5}, {-50, 100, 2}, {-140, 180, 0}};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(sliders[k]->minimum(), ranges[k][0]);
        EXPECT_EQ(sliders[k]->maximum(), ranges[k][1]);
        EXPECT_EQ(sliders[k]->value(), ranges[k][2]);
        EXPECT_EQ(sliders[k]->orientation(), Qt::Horizontal);
        EXPECT_EQ(sliders[k]->singleStep(), 1);
        EXPECT_EQ(sliders[k]->pageStep(), 1);
    }
    // Focus can be checked only in an active window, so the window is shown after the plain
    // property checks and before the first look at focusWidget.
    show();
    EXPECT_EQ(QApplication::focusWidget(), form->vyska_p);
    for (int k = 1; k <= 4; ++k) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // Four sliders make a full circle: tabs 1 to 3 reach sliders 1 to 3, and for k = 4 the
        // remainder 0 expects the focus back on vyska_p.
        EXPECT_EQ(QApplication::focusWidget(), sliders[k % 4]) << "after " << k << " tabs";
    }
}

struct Request {
    Qt::Key key;
    int from, to;  // position before and after, on linearita_p (-20..20)
};

// GoogleTest finds this overload through the argument's namespace, so it must stay in the same one
// as Request. A failing case then reads like "Left from 5" and not as a dump of bytes.
void PrintTo(const Request& p, std::ostream* os) {
    *os << QKeySequence(p.key).toString().toStdString() << " from " << p.from;
}

class Keys : public WindowTest, public testing::WithParamInterface<Request> {};

TEST_P(Keys, EachKeyDoesExactlyItsOneStep) {
    const Request& p = GetParam();
    // The start position is set before the counter, the random state and the caption are read.
    // Moving to -20 or 20 draws a picture of its own, which would otherwise be counted as the
    // key's.
    form->linearita_p->setValue(p.from);
    show();
    form->linearita_p->setFocus();
    const int before = redraws;
    const std::uint64_t state = program_random_source().state();
    const QString caption = form->Label4->text();
    QTest::keyClick(form->linearita_p, p.key);
    EXPECT_EQ(form->linearita_p->value(), p.to);
    EXPECT_EQ(form->linearita, p.to);
    if (p.from == p.to) {
        // No change, no handler: the caption stays and the random plants stay as they are.
        EXPECT_EQ(redraws, before);
        EXPECT_EQ(program_random_source().state(), state);
        EXPECT_EQ(form->Label4->text(), caption);
    } else {
        // Exactly one more picture: a handler run twice for one key would leave the value and the
        // caption right and show only here.
        EXPECT_EQ(redraws, before + 1);
        EXPECT_EQ(form->Label4->text(), "Linearita: " + QString::number(p.to));
    }
}

// The first eight cases start inside the range, where Up and PageUp lower the value like Left, and
// the page keys move by 1 because the page step is 1. The last six push against an end, so from
// equals to and they take the branch that expects no redraw.
INSTANTIATE_TEST_SUITE_P(Window, Keys,
                         testing::Values(Request{Qt::Key_Left, 5, 4}, Request{Qt::Key_Up, 5, 4},
                                         Request{Qt::Key_Right, 5, 6}, Request{Qt::Key_Down, 5, 6},
                                         Request{Qt::Key_PageUp, 5, 4}, Request{Qt::Key_PageDown, 5, 6},
                                         Request{Qt::Key_Home, 5, -20}, Request{Qt::Key_End, 5, 20},
                                         Request{Qt::Key_Left, -20, -20}, Request{Qt::Key_PageUp, -20, -20},
                                         Request{Qt::Key_Home, -20, -20}, Request{Qt::Key_Right, 20, 20},
                                         Request{Qt::Key_Down, 20, 20}, Request{Qt::Key_End, 20, 20}));

TEST_F(WindowTest, HeightStopsAtOneAndTwentyEight) {
    show();
    QTest::keyClick(form->vyska_p, Qt::Key_Home);
    EXPECT_EQ(form->Label3->text(), QString::fromUtf8("Výška: 1"));
    // Read after Home has already drawn its picture for 1, so only a redraw caused by the blocked
    // Left would show.
    const int before = redraws;
    QTest::keyClick(form->vyska_p, Qt::Key_Left);
    EXPECT_EQ(redraws, before);
    QTest::keyClick(form->vyska_p, Qt::Key_End);
    EXPECT_EQ(form->Label3->text(), QString::fromUtf8("Výška: 28"));
    EXPECT_EQ(form->vyska, 28);
}

struct CaptionCase {
    // Also the index into the slider and label arrays of the test, where 0 is vyska_p and Label3;
    // a new case must keep to that order.
    int slider;  // 1 linearita, 2 dlzka, 3 sub
    int value;
    const char* text;
};

void PrintTo(const CaptionCase& p, std::ostream* os) { *os << p.text; }

class Captions : public WindowTest, public testing::WithParamInterface<CaptionCase> {};

TEST_P(Captions, CaptionShowsThePrefixAndTheDecimalValue) {
    platform::ScrollBar* s[] = {form->vyska_p, form->linearita_p, form->dlzka_p, form->sub_p};
    QLabel* l[] = {form->Label3, form->Label4, form->Label5, form->Label6};
    const CaptionCase& p = GetParam();
    // Setting a slider to the value it already has signals no change, so the handler would not
    // run. The case {1, 0} therefore goes to 1 first and then to 0, while {1, -20} goes to 0 and
    // then to -20. Only slider 1 gets this other start, so a case with 0 for slider 3, which
    // begins at 0, would not move it.
    s[p.slider]->setValue(p.slider == 1 && p.value == 0 ? 1 : 0);  // start elsewhere
    s[p.slider]->setValue(p.value);
    EXPECT_EQ(l[p.slider]->text(), QString::fromUtf8(p.text));
    EXPECT_EQ(l[p.slider]->width(), l[p.slider]->fontMetrics().horizontalAdvance(QString::fromUtf8(p.text)));
}

INSTANTIATE_TEST_SUITE_P(Window, Captions,
                         testing::Values(CaptionCase{1, -20, "Linearita: -20"},
                                         CaptionCase{2, -50, "Dĺžka linearity: -50"},
                                         CaptionCase{3, -140, "Sub-linearita: -140"}, CaptionCase{1, 0, "Linearita: 0"},
                                         CaptionCase{2, 1, "Dĺžka linearity: 1"}, CaptionCase{3, 1, "Sub-linearita: 1"},
                                         CaptionCase{1, 20, "Linearita: 20"},
                                         CaptionCase{2, 100, "Dĺžka linearity: 100"},
                                         CaptionCase{3, 180, "Sub-linearita: 180"}));

TEST_F(WindowTest, CaptionWidensWithItsText) {
    // The window starts at 10, so the slider has to leave that value before setting 10 can run the
    // handler again. The caption grows from one digit to two.
    form->vyska_p->setValue(9);
    const int narrow = form->Label3->width();
    form->vyska_p->setValue(10);
    EXPECT_GT(form->Label3->width(), narrow);
}

TEST_F(WindowTest, HandlerStoresTheFieldThenTheCaptionThenRedraws) {
    bool seen = false;
    // The callback runs while the picture is being drawn, so it sees the field and the caption as
    // they stand at that moment. Had either been set after the redraw, it would still show the old
    // 0. One look at the first line is enough, and seen stops the later ones.
    form->on_plant_line = [&](std::string_view, auto...) {
        if (seen) return;
        seen = true;
        EXPECT_EQ(form->sub, 33);
        EXPECT_EQ(form->Label6->text(), QString::fromUtf8("Sub-linearita: 33"));
    };
    form->sub_p->setValue(33);
    // Without this check a redraw that draws no plant line would pass, as the expectations inside
    // the callback would never run.
    EXPECT_TRUE(seen);
}

TEST_F(WindowTest, ClicksOnArrowsAndTrackMoveOneStepInEveryStyle) {
    show();
    platform::ScrollBar* s = form->sub_p;  // -140..180
    const QStringList styles = QStyleFactory::keys();
    // With an empty list the loop would check nothing and the test would still pass.
    ASSERT_FALSE(styles.isEmpty());
    for (const QString& name : styles) {
        SCOPED_TRACE(name.toStdString());
        std::unique_ptr<QStyle> style(QStyleFactory::create(name));
        // A widget does not take ownership of a style given to it. The unique_ptr keeps it alive
        // through this round, and the reset at the end of the loop body must come before the
        // pointer destroys it.
        s->setStyle(style.get());
        // At 0 in -140..180 the thumb stands near the middle, which leaves track to click on both
        // sides of it.
        s->setValue(0);
        const QPoint right_in_track(center(s, QStyle::SC_ScrollBarAddPage).x() + 15, s->height() / 2);
        // The shifts add up to 0, so the value ends each pass where it began and the thumb hardly
        // moves away from the points measured beforehand.
        const struct {
            QPoint where;
            int shift;
        } clicks[] = {
            {center(s, QStyle::SC_ScrollBarAddLine), +1},
            {center(s, QStyle::SC_ScrollBarSubLine), -1},
            {right_in_track, +1},  // far right in the track: one step, not a page or a jump
            {center(s, QStyle::SC_ScrollBarSubPage), -1},
        };
        for (const auto& k : clicks) {
            const int before = s->value(), runs = redraws;
            QTest::mouseClick(s, Qt::LeftButton, {}, k.where);
            EXPECT_EQ(s->value(), before + k.shift) << "click at " << k.where.x();
            EXPECT_EQ(redraws, runs + 1);
        }
        // Other buttons neither jump nor page.
        const int before = s->value();
        QTest::mouseClick(s, Qt::MiddleButton, {}, right_in_track);
        QTest::mouseClick(s, Qt::RightButton, {}, right_in_track);
        QTest::mouseClick(s, Qt::LeftButton, Qt::ShiftModifier, right_in_track);
        // The three clicks together may add only 1, the single step of the left click with Shift.
        EXPECT_EQ(s->value(), before + 1);
        s->setStyle(nullptr);
    }
}

TEST_F(WindowTest, HoldingInTheTrackRepeatsOneStepAtATime) {
    show();
    platform::ScrollBar* s = form->sub_p;
    const int before = s->value(), runs = redraws;
    // The point lies 20 pixels from the right end, in the track well beyond the thumb, which
    // stands near the middle at 0.
    const QPoint where(s->width() - 20, s->height() / 2);
    QTest::mousePress(s, Qt::LeftButton, {}, where);
    QTest::qWait(900);
    QTest::mouseRelease(s, Qt::LeftButton, {}, where);
    const int steps = s->value() - before;
    // Only a lower bound, because the number of repeats in 900 ms depends on the style's delays
    // and on how busy the machine is. The exact check is the next one, of pictures against steps.
    EXPECT_GT(steps, 2);
    EXPECT_EQ(redraws - runs, steps);  // one handler run per step
    // A repeat timer still running after the release would move the value during this wait.
    QTest::qWait(200);
    EXPECT_EQ(s->value(), before + steps);  // released: no more steps
}

TEST_F(WindowTest, DraggingTheThumbRedrawsForEveryNewPosition) {
    show();
    platform::ScrollBar* s = form->dlzka_p;
    const QPoint inch = center(s, QStyle::SC_ScrollBarSlider);
    QTest::mousePress(s, Qt::LeftButton, {}, inch);
    int previous = s->value(), changes = 0;
    const int runs = redraws;
    for (int dx = 2; dx <= 30; dx += 2) {
        // A move presses no button itself, hence NoButton, but the following argument says the
        // left one is still held. The scroll bar needs that to take the move for a drag.
        QMouseEvent move(QEvent::MouseMove, QPointF(inch + QPoint(dx, 0)),
                         s->mapToGlobal(QPointF(inch + QPoint(dx, 0))), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(s, &move);
        // Moves that leave the value alone are not counted, so the final comparison also fails if
        // such a move, or the release, draws a picture.
        if (s->value() != previous) ++changes;
        previous = s->value();
        EXPECT_EQ(form->dlzka, s->value());
    }
    QTest::mouseRelease(s, Qt::LeftButton, {}, inch + QPoint(30, 0));
    EXPECT_GT(changes, 3);
    EXPECT_EQ(redraws - runs, changes);
}

TEST_F(WindowTest, PictureAfterSliderStepsEqualsTheRenderer) {
    show();
    // Each redraw takes up the random sequence where the last one left it, so the final picture
    // depends on every picture before it. The keys give 11, 12, 180, 179, 180 and -20, and the
    // renderer below gets the same six moves in the same order; a step added here needs its --move
    // there.
    QTest::keyClick(form->vyska_p, Qt::Key_Right);
    QTest::keyClick(form->vyska_p, Qt::Key_Right);
    form->sub_p->setFocus();
    QTest::keyClick(form->sub_p, Qt::Key_End);
    QTest::keyClick(form->sub_p, Qt::Key_Left);
    QTest::keyClick(form->sub_p, Qt::Key_Right);  // and back: two more pictures
    form->linearita_p->setFocus();
    QTest::keyClick(form->linearita_p, Qt::Key_Home);

    // The process id keeps test processes running side by side from overwriting each other's file.
    const std::string png =
        (std::filesystem::temp_directory_path() / ("orvenit-window-" + std::to_string(::getpid()) + ".png")).string();
    const ProcessResult v = run(
        ORVENIT_RENDER, {"--move", "vyska=11", "--move", "vyska=12", "--move", "sub=180", "--move", "sub=179", "--move",
                         "sub=180", "--move", "linearita=-20", "-o", png});
    ASSERT_EQ(v.code, 0) << v.err;
    const QImage expected_pixel(QString::fromStdString(png));
    // The image is already in memory, so the file can go before any check below ends the test.
    std::filesystem::remove(png);

    // What the control shows on screen, painted through its paint event.
    const QImage shown = form->obraz->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shown.size(), QSize(256, 256));
    // One total is reported, where an expectation for each pixel could print up to 131072
    // failures, two for each of the 65536 pixels.
    int differences = 0;
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
            differences += shown.pixel(x, y) != expected_pixel.pixel(x, y);
            differences += form->bitmap().pixel(x, y) != expected_pixel.pixel(x, y);
        }
    EXPECT_EQ(differences, 0);
}

TEST(Errors, ErrorTextEndsWithAFullStopWhereTheMessageDoesNot) {
    EXPECT_EQ(error_text("Out of memory"), "Out of memory.");
    EXPECT_EQ(error_text("Done."), "Done.");
    EXPECT_EQ(error_text("Failed!"), "Failed!");  // '!' sorts before '.'
    // An empty message stays empty and does not become a lone full stop.
    EXPECT_EQ(error_text(""), "");
    // One line, whatever slipped into it: the controls a box or a reader would obey are escaped.
    EXPECT_EQ(error_text(QString::fromUtf8("a\nb\u009b\u2028c")), "a\\nb\\u009b\\u2028c.");
    // U+202E turns the text after it right to left, so a box obeying it would show "gnp.exe" as
    // "exe.png". Escaped, the name reads in its real order.
    EXPECT_EQ(error_text(QString::fromUtf8("\u202egnp.exe \u2066x")), "\\u202egnp.exe \\u2066x.");
}

// Runs handler through the window's handler wrapper and answers the error box
// it shows; a box that never comes cannot hang the test: the watch gives up.
// (Its own name, in this file alone: tests/Unit1/dialog_answer.h has an ErrorBox
// of another shape, and two shapes under one name break the program.)
namespace {

struct HandlerBox {
    QString title, text;
};

// Returns empty strings when no box came, which the caller's comparison with the title then
// reports. The watch is a local, so its connection ends with this call and cannot touch the
// captured variables later.
HandlerBox handler_error(TForm1& form, const std::function<void()>& handler) {
    HandlerBox seen;
    QTimer watchdog;
    int attempts = 0;
    QObject::connect(&watchdog, &QTimer::timeout, [&] {
        // The cast gives null both when nothing modal is open and when the modal widget is of
        // another kind; either counts as an attempt.
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            // The texts are copied before the box is accepted, since it may be gone once the
            // handler wrapper goes on.
            seen = {box->windowTitle(), box->text()};
            box->accept();
        } else if (++attempts > 200) {
            watchdog.stop();  // no box in 5 s: the handler has returned or never will show one
        }
    });
    // The watch must be running before the handler starts, because the box has to be answered
    // while run_handler is still waiting for it.
    watchdog.start(25);
    form.run_handler(handler);
    return seen;
}

}  // namespace

struct ThrownError {
    // The name becomes part of the test's name, so it may hold only letters, digits and
    // underscores, and no two cases may share one.
    const char* name;
    std::function<void()> handler;
    const char* text;
};

void PrintTo(const ThrownError& c, std::ostream* os) { *os << c.name; }

class ErrorInHandler : public WindowTest, public testing::WithParamInterface<ThrownError> {};

TEST_P(ErrorInHandler, IsShownAndTheProgramGoesOn) {
    show();
    const HandlerBox box = handler_error(*form, GetParam().handler);
    EXPECT_EQ(box.title, "Orvenit");
    EXPECT_EQ(box.text, GetParam().text);
    // The key still has to move the slider from 10 to 11 through its handler, which shows that the
    // error left the window working.
    QTest::keyClick(form->vyska_p, Qt::Key_Right);
    EXPECT_EQ(form->vyska, 11);
}

// The two cases cover an exception with a message, which gains its full stop on the way to the
// box, and a thrown int, which carries no text and gets a fixed sentence.
INSTANTIATE_TEST_SUITE_P(
    Window, ErrorInHandler,
    testing::Values(ThrownError{"std_exception", [] { throw std::runtime_error("cannot draw"); }, "cannot draw."},
                    ThrownError{"any_other_type", [] { throw 42; }, "Unexpected failure of an unknown kind."}),
    [](const testing::TestParamInfo<ThrownError>& i) { return std::string(i.param.name); });
