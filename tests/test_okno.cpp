// The window: layout, sliders and what they draw.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QStyleFactory>
#include <QStyleOptionSlider>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <memory>

#include "okno_fixture.h"
#include "Unit1.h"
#include "spustenie.h"


TEST_F(OknoTest, WindowIsPlacedSizedAndTitledAsDesigned) {
    EXPECT_EQ(form->windowTitle(), QString::fromUtf8("Orvenit / Klíčok"));
    EXPECT_EQ(form->pos(), QPoint(269, 126));
    EXPECT_EQ(form->size(), QSize(396, 295));
    // Equal limits are what keeps the user from resizing the window.
    EXPECT_EQ(form->minimumSize(), form->maximumSize());
    const Qt::WindowFlags f = form->windowFlags();
    EXPECT_FALSE(f & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(f & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(f & Qt::WindowSystemMenuHint);
}

TEST_F(OknoTest, ControlsAreCreatedInOrderWhereTheLayoutPutsThem) {
    struct Ovladac {
        QWidget* w;
        QRect miesto;  // width left 0 for labels: they size themselves to their text
    };
    const Ovladac tabulka[] = {
        {form->Bevel1, {0, 25, 266, 266}},     {form->obraz, {5, 30, 256, 256}},
        {form->Image1, {300, 225, 66, 66}},    {form->Label1, {300, 205, 0, 13}},
        {form->Label2, {5, 5, 0, 13}},         {form->Label3, {275, 30, 0, 13}},
        {form->Label4, {275, 75, 0, 13}},      {form->Label5, {275, 115, 0, 13}},
        {form->Label6, {275, 160, 0, 13}},     {form->vyska_p, {275, 50, 116, 16}},
        {form->linearita_p, {275, 90, 116, 16}}, {form->dlzka_p, {275, 135, 116, 16}},
        {form->sub_p, {275, 175, 116, 16}},
    };
    // findChildren follows the parent's child list, which is creation order as long as no widget
    // is raised or lowered. The index k can therefore be matched directly against the table.
    QList<QWidget*> deti = form->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    // Must stop the test on a mismatch, since the loop reads deti[0] to deti[12].
    ASSERT_EQ(deti.size(), 13);
    for (int k = 0; k < 13; ++k) {
        const Ovladac& o = tabulka[k];
        EXPECT_EQ(deti[k], o.w) << "control " << k;
        EXPECT_EQ(o.w->pos(), o.miesto.topLeft()) << "control " << k;
        if (o.miesto.width()) {
            EXPECT_EQ(o.w->size(), o.miesto.size()) << "control " << k;
        }
        if (auto* l = qobject_cast<QLabel*>(o.w)) {
            EXPECT_EQ(l->height(), 13);
            EXPECT_EQ(l->width(), l->fontMetrics().horizontalAdvance(l->text())) << l->text().toStdString();
            EXPECT_TRUE(l->font().bold());
            EXPECT_EQ(l->focusPolicy(), Qt::NoFocus);
        }
    }
    EXPECT_EQ(form->Label2->text(), QString::fromUtf8("Tvorba rastlín pomocou L-systémov"));
    EXPECT_EQ(form->Label2->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    EXPECT_EQ(form->obraz->focusPolicy(), Qt::NoFocus);
}

TEST_F(OknoTest, StartsWithTheFirstPictureAndTheInitialCaptions) {
    EXPECT_EQ(form->Label3->text(), QString::fromUtf8("Výška: 10"));
    EXPECT_EQ(form->Label4->text(), QString::fromUtf8("Linearita: 5"));
    EXPECT_EQ(form->Label5->text(), QString::fromUtf8("Dĺžka linearity: 2"));
    EXPECT_EQ(form->Label6->text(), QString::fromUtf8("Sub-linearita: 0"));
    EXPECT_EQ(form->vyska, 10);
    EXPECT_EQ(form->linearita, 5);
    EXPECT_EQ(form->dlzka, 2);
    EXPECT_EQ(form->sub, 0);
    // Building the window drew one picture (40 random values) and ran no handler.
    NahodnyZdroj po_prvom;
    // A fresh generator moved 40 draws ahead gives the expected state. States repeat only after
    // 2^64 steps, so a single extra or missing draw would show.
    po_prvom.preskoc(40);
    EXPECT_EQ(programovy_zdroj().stav(), po_prvom.stav());
    EXPECT_EQ(form->bitmapa().pixel(0, 0), platforma::clBlack);  // only the first picture has it
}

TEST_F(OknoTest, SlidersHaveTheirRangesAndTabOrder) {
    platforma::ScrollBar* posuvniky[] = {form->vyska_p, form->linearita_p, form->dlzka_p, form->sub_p};
    // One row per slider: minimum, maximum, starting value.
    const int rozsahy[4][3] = {{1, 28, 10}, {-20, 20, 5}, {-50, 100, 2}, {-140, 180, 0}};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(posuvniky[k]->minimum(), rozsahy[k][0]);
        EXPECT_EQ(posuvniky[k]->maximum(), rozsahy[k][1]);
        EXPECT_EQ(posuvniky[k]->value(), rozsahy[k][2]);
        EXPECT_EQ(posuvniky[k]->orientation(), Qt::Horizontal);
        EXPECT_EQ(posuvniky[k]->singleStep(), 1);
        EXPECT_EQ(posuvniky[k]->pageStep(), 1);
    }
    ukaz();
    EXPECT_EQ(QApplication::focusWidget(), form->vyska_p);
    // k % 4 expects the fourth Tab to come back to vyska_p, so nothing but the four sliders may
    // take the focus.
    for (int k = 1; k <= 4; ++k) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), posuvniky[k % 4]) << "after " << k << " tabs";
    }
}

struct Poziadavka {
    Qt::Key kluc;
    int zo, na;  // position before and after, on linearita_p (-20..20)
};

// GoogleTest finds this by argument lookup and prints it with the parameter when a case fails, in
// place of the raw bytes.
void PrintTo(const Poziadavka& p, std::ostream* os) {
    *os << QKeySequence(p.kluc).toString().toStdString() << " from " << p.zo;
}

// OknoTest already brings the test base class, so the parameter comes through WithParamInterface;
// TestWithParam would add a second testing::Test base.
class Klavesy : public OknoTest, public testing::WithParamInterface<Poziadavka> {};

TEST_P(Klavesy, EachKeyDoesExactlyItsOneStep) {
    const Poziadavka& p = GetParam();
    // For a starting position other than the initial 5 this call runs the handler and redraws. The
    // counter, the generator state and the caption are therefore recorded only after it.
    form->linearita_p->setValue(p.zo);
    ukaz();
    form->linearita_p->setFocus();
    const int pred = prekreslenia;
    const std::uint64_t stav = programovy_zdroj().stav();
    const QString popis = form->Label4->text();
    QTest::keyClick(form->linearita_p, p.kluc);
    EXPECT_EQ(form->linearita_p->value(), p.na);
    EXPECT_EQ(form->linearita, p.na);
    if (p.zo == p.na) {
        // No change, no handler: the caption stays and the random plants stay as they are.
        EXPECT_EQ(prekreslenia, pred);
        EXPECT_EQ(programovy_zdroj().stav(), stav);
        EXPECT_EQ(form->Label4->text(), popis);
    } else {
        EXPECT_EQ(prekreslenia, pred + 1);
        EXPECT_EQ(form->Label4->text(), "Linearita: " + QString::number(p.na));
    }
}

// PageUp and PageDown move by one like the arrows, because the page step is 1. Home from 5 crosses
// 25 positions but must still cost a single redraw. The last six rows press against an end, so zo
// equals na and nothing may happen.
INSTANTIATE_TEST_SUITE_P(
    Okno, Klavesy,
    testing::Values(Poziadavka{Qt::Key_Left, 5, 4}, Poziadavka{Qt::Key_Up, 5, 4}, Poziadavka{Qt::Key_Right, 5, 6},
                    Poziadavka{Qt::Key_Down, 5, 6}, Poziadavka{Qt::Key_PageUp, 5, 4},
                    Poziadavka{Qt::Key_PageDown, 5, 6}, Poziadavka{Qt::Key_Home, 5, -20},
                    Poziadavka{Qt::Key_End, 5, 20}, Poziadavka{Qt::Key_Left, -20, -20},
                    Poziadavka{Qt::Key_PageUp, -20, -20}, Poziadavka{Qt::Key_Home, -20, -20},
                    Poziadavka{Qt::Key_Right, 20, 20}, Poziadavka{Qt::Key_Down, 20, 20},
                    Poziadavka{Qt::Key_End, 20, 20}));

TEST_F(OknoTest, HeightStopsAtOneAndTwentyEight) {
    ukaz();
    QTest::keyClick(form->vyska_p, Qt::Key_Home);
    EXPECT_EQ(form->Label3->text(), QString::fromUtf8("Výška: 1"));
    // Taken after Home, which itself redrew when it went from 10 to 1. Left at the minimum must
    // then leave the count alone.
    const int pred = prekreslenia;
    QTest::keyClick(form->vyska_p, Qt::Key_Left);
    EXPECT_EQ(prekreslenia, pred);
    QTest::keyClick(form->vyska_p, Qt::Key_End);
    EXPECT_EQ(form->Label3->text(), QString::fromUtf8("Výška: 28"));
    EXPECT_EQ(form->vyska, 28);
}

struct Popis {
    int posuvnik;  // 1 linearita, 2 dlzka, 3 sub
    int hodnota;
    const char* text;
};

void PrintTo(const Popis& p, std::ostream* os) { *os << p.text; }

class Popisy : public OknoTest, public testing::WithParamInterface<Popis> {};

TEST_P(Popisy, CaptionShowsThePrefixAndTheDecimalValue) {
    platforma::ScrollBar* s[] = {form->vyska_p, form->linearita_p, form->dlzka_p, form->sub_p};
    QLabel* l[] = {form->Label3, form->Label4, form->Label5, form->Label6};
    const Popis& p = GetParam();
    // Setting a value the slider already has runs no handler, so the slider is first moved
    // elsewhere. That is 0, except in the row that expects linearita 0: there it is 1, so that the
    // next call is a real change.
    s[p.posuvnik]->setValue(p.posuvnik == 1 && p.hodnota == 0 ? 1 : 0);  // start elsewhere
    s[p.posuvnik]->setValue(p.hodnota);
    EXPECT_EQ(l[p.posuvnik]->text(), QString::fromUtf8(p.text));
    EXPECT_EQ(l[p.posuvnik]->width(), l[p.posuvnik]->fontMetrics().horizontalAdvance(QString::fromUtf8(p.text)));
}

INSTANTIATE_TEST_SUITE_P(Okno, Popisy,
                         testing::Values(Popis{1, -20, "Linearita: -20"}, Popis{2, -50, "Dĺžka linearity: -50"},
                                         Popis{3, -140, "Sub-linearita: -140"}, Popis{1, 0, "Linearita: 0"},
                                         Popis{2, 1, "Dĺžka linearity: 1"}, Popis{3, 1, "Sub-linearita: 1"},
                                         Popis{1, 20, "Linearita: 20"}, Popis{2, 100, "Dĺžka linearity: 100"},
                                         Popis{3, 180, "Sub-linearita: 180"}));

TEST_F(OknoTest, CaptionWidensWithItsText) {
    form->vyska_p->setValue(9);
    const int uzky = form->Label3->width();
    form->vyska_p->setValue(10);
    EXPECT_GT(form->Label3->width(), uzky);
}

// The pri_ciare hook runs during the redraw, so what it sees on its first call is the state at the
// moment drawing begins. By then both the field and the caption must hold 33; a handler that drew
// first would show the old values here.
TEST_F(OknoTest, HandlerStoresTheFieldThenTheCaptionThenRedraws) {
    bool videne = false;
    form->pri_ciare = [&](std::string_view, auto...) {
        if (videne) return;
        videne = true;
        EXPECT_EQ(form->sub, 33);
        EXPECT_EQ(form->Label6->text(), QString::fromUtf8("Sub-linearita: 33"));
    };
    form->sub_p->setValue(33);
    // Without this, a redraw that never reached the hook would pass with nothing checked.
    EXPECT_TRUE(videne);
}

TEST_F(OknoTest, ClicksOnArrowsAndTrackMoveOneStepInEveryStyle) {
    ukaz();
    platforma::ScrollBar* s = form->sub_p;  // -140..180
    const QStringList styly = QStyleFactory::keys();
    ASSERT_FALSE(styly.isEmpty());
    for (const QString& meno : styly) {
        SCOPED_TRACE(meno.toStdString());
        std::unique_ptr<QStyle> styl(QStyleFactory::create(meno));
        s->setStyle(styl.get());
        s->setValue(0);
        // Click points are computed after the style is set and the value is back at 0, since
        // styles place the arrows and the track differently. This one lies 15 pixels to the right
        // of the point stred gives for the track after the thumb.
        const QPoint vpravo_v_drahe(stred(s, QStyle::SC_ScrollBarAddPage).x() + 15, s->height() / 2);
        const struct {
            QPoint kde;
            int posun;
        } kliky[] = {
            {stred(s, QStyle::SC_ScrollBarAddLine), +1},
            {stred(s, QStyle::SC_ScrollBarSubLine), -1},
            {vpravo_v_drahe, +1},  // far right in the track: one step, not a page or a jump
            {stred(s, QStyle::SC_ScrollBarSubPage), -1},
        };
        // The steps +1, -1, +1, -1 keep the value at 0 or 1 throughout, so the points computed at
        // 0 still hit the same parts of the slider.
        for (const auto& k : kliky) {
            const int pred = s->value(), runs = prekreslenia;
            QTest::mouseClick(s, Qt::LeftButton, {}, k.kde);
            EXPECT_EQ(s->value(), pred + k.posun) << "click at " << k.kde.x();
            EXPECT_EQ(prekreslenia, runs + 1);
        }
        // Other buttons neither jump nor page.
        const int pred = s->value();
        // Of these three clicks only the left one with Shift may move the slider, hence one step
        // in total. In some styles Qt makes a middle click jump to the pointer, which would give a
        // far larger change here.
        QTest::mouseClick(s, Qt::MiddleButton, {}, vpravo_v_drahe);
        QTest::mouseClick(s, Qt::RightButton, {}, vpravo_v_drahe);
        QTest::mouseClick(s, Qt::LeftButton, Qt::ShiftModifier, vpravo_v_drahe);
        EXPECT_EQ(s->value(), pred + 1);
        // setStyle does not take ownership, so the slider must let go of the style before styl
        // destroys it at the end of the round.
        s->setStyle(nullptr);
    }
}

TEST_F(OknoTest, HoldingInTheTrackRepeatsOneStepAtATime) {
    ukaz();
    platforma::ScrollBar* s = form->sub_p;
    const int pred = s->value(), runs = prekreslenia;
    // On a slider 116 wide this is x = 96. At 0 in the range -140..180 the thumb sits a little
    // left of the middle, which leaves it room to step towards the held point without reaching it.
    const QPoint kde(s->width() - 20, s->height() / 2);
    QTest::mousePress(s, Qt::LeftButton, {}, kde);
    QTest::qWait(900);
    QTest::mouseRelease(s, Qt::LeftButton, {}, kde);
    const int krokov = s->value() - pred;
    // The press alone gives one step, so more than two shows that the repeat was running.
    EXPECT_GT(krokov, 2);
    EXPECT_EQ(prekreslenia - runs, krokov);  // one handler run per step
    QTest::qWait(200);
    EXPECT_EQ(s->value(), pred + krokov);  // released: no more steps
}

TEST_F(OknoTest, DraggingTheThumbRedrawsForEveryNewPosition) {
    ukaz();
    platforma::ScrollBar* s = form->dlzka_p;
    const QPoint palec = stred(s, QStyle::SC_ScrollBarSlider);
    QTest::mousePress(s, Qt::LeftButton, {}, palec);
    // A move may land on the position the slider already has, so zmeny counts real changes of
    // value and not mouse events. The redraws must match that number.
    int predosla = s->value(), zmeny = 0;
    const int runs = prekreslenia;
    for (int dx = 2; dx <= 30; dx += 2) {
        // The event is built by hand to state that the left button is held during the move. The
        // button that caused the event is NoButton, because a move presses nothing.
        QMouseEvent pohyb(QEvent::MouseMove, QPointF(palec + QPoint(dx, 0)), s->mapToGlobal(QPointF(palec + QPoint(dx, 0))),
                          Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(s, &pohyb);
        if (s->value() != predosla) ++zmeny;
        predosla = s->value();
        // Checked inside the loop: the field must follow during the drag and not just after the
        // release.
        EXPECT_EQ(form->dlzka, s->value());
    }
    QTest::mouseRelease(s, Qt::LeftButton, {}, palec + QPoint(30, 0));
    EXPECT_GT(zmeny, 3);
    EXPECT_EQ(prekreslenia - runs, zmeny);
}

TEST_F(OknoTest, PictureAfterSliderStepsEqualsTheRenderer) {
    ukaz();
    QTest::keyClick(form->vyska_p, Qt::Key_Right);
    QTest::keyClick(form->vyska_p, Qt::Key_Right);
    form->sub_p->setFocus();
    QTest::keyClick(form->sub_p, Qt::Key_End);
    QTest::keyClick(form->sub_p, Qt::Key_Left);
    QTest::keyClick(form->sub_p, Qt::Key_Right);  // and back: two more pictures
    form->linearita_p->setFocus();
    QTest::keyClick(form->linearita_p, Qt::Key_Home);

    // The process id in the name keeps test processes running at the same time from overwriting
    // each other's file.
    const std::string png =
        (std::filesystem::temp_directory_path() / ("orvenit-okno-" + std::to_string(::getpid()) + ".png")).string();
    // Every redraw uses up random values, so the last picture depends on all the earlier ones. The
    // renderer must replay the same six changes in the same order: vyska 10 to 11 to 12, sub to
    // 180, 179 and 180 again, then linearita to -20. Leaving out the step there and back would
    // give other plants.
    const Vysledok v = spusti(ORVENIT_RENDER, {"--move", "vyska=11", "--move", "vyska=12", "--move", "sub=180",
                                               "--move", "sub=179", "--move", "sub=180", "--move", "linearita=-20",
                                               "-o", png});
    ASSERT_EQ(v.kod, 0) << v.err;
    const QImage cakany(QString::fromStdString(png));
    // The picture is already in memory, so the file can go before the comparisons, whatever their
    // result.
    std::filesystem::remove(png);

    // What the control shows on screen, painted through its paint event.
    const QImage ukazany = form->obraz->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(ukazany.size(), QSize(256, 256));
    int rozdiely = 0;
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
            // Both the painted control and the bitmap behind it are compared with the file.
            // Differences are summed, so a wrong picture gives one failure and not up to 131072.
            rozdiely += ukazany.pixel(x, y) != cakany.pixel(x, y);
            rozdiely += form->bitmapa().pixel(x, y) != cakany.pixel(x, y);
        }
    EXPECT_EQ(rozdiely, 0);
}

TEST(Chyby, ErrorTextEndsWithAFullStopWhereTheMessageDoesNot) {
    EXPECT_EQ(text_chyby("Out of memory"), "Out of memory.");
    EXPECT_EQ(text_chyby("Done."), "Done.");
    EXPECT_EQ(text_chyby("Failed!"), "Failed!");  // '!' sorts before '.'
    EXPECT_EQ(text_chyby(""), "");
}

// Runs obsluha through the window's handler wrapper and answers the error box
// it shows; a box that never comes cannot hang the test: the watch gives up.
struct ChybovyBox {
    QString titul, text;
};

// spusti_obsluhu does not return while its modal box is open, so the answer has to come from a
// timer started beforehand, which fires inside the box's own event loop. It copies the texts and
// then accepts the box, which lets the call return. If no box appears, both strings stay empty and
// the caller's comparisons fail.
ChybovyBox chyba_z_obsluhy(TForm1& form, const std::function<void()>& obsluha) {
    ChybovyBox videne;
    QTimer hliadka;
    int pokusy = 0;
    QObject::connect(&hliadka, &QTimer::timeout, [&] {
        // activeModalWidget gives null while nothing modal is open, and qobject_cast passes null
        // through, so such a tick just counts as an attempt.
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            videne = {box->windowTitle(), box->text()};
            box->accept();
        } else if (++pokusy > 200) {
            hliadka.stop();  // no box in 5 s: the handler has returned or never will show one
        }
    });
    hliadka.start(25);
    form.spusti_obsluhu(obsluha);
    return videne;
}

struct HodenaChyba {
    const char* meno;
    std::function<void()> obsluha;
    const char* text;
};

void PrintTo(const HodenaChyba& c, std::ostream* os) { *os << c.meno; }

class ChybaVObsluhe : public OknoTest, public testing::WithParamInterface<HodenaChyba> {};

TEST_P(ChybaVObsluhe, IsShownAndTheProgramGoesOn) {
    ukaz();
    const ChybovyBox box = chyba_z_obsluhy(*form, GetParam().obsluha);
    EXPECT_EQ(box.titul, "Orvenit");
    EXPECT_EQ(box.text, GetParam().text);
    // After the error a normal key press must still reach its handler and take the height from 10
    // to 11.
    QTest::keyClick(form->vyska_p, Qt::Key_Right);
    EXPECT_EQ(form->vyska, 11);
}

// The first case also shows the full stop being added to the exception's text. The second throws
// an int, which no handler for std::exception would catch. The names become part of the test
// names, so they may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Okno, ChybaVObsluhe,
    testing::Values(HodenaChyba{"std_exception", [] { throw std::runtime_error("cannot draw"); }, "cannot draw."},
                    HodenaChyba{"any_other_type", [] { throw 42; }, "Unexpected failure of an unknown kind."}),
    [](const testing::TestParamInfo<HodenaChyba>& i) { return std::string(i.param.meno); });

// Run with QT_SCALE_FACTOR=2: the whole window scales and the picture is
// magnified pixel by pixel, never smoothed.
TEST(Hustota, DenserScreenMagnifiesThePictureWithoutBlur) {
    // This is a plain TEST without the fixture, so it resets the shared generator itself, before
    // the constructor draws the first picture.
    programovy_zdroj() = NahodnyZdroj{};
    TForm1 form;
    form.show();
    if (form.devicePixelRatioF() != 2) GTEST_SKIP() << "needs a device pixel ratio of 2";
    const QImage ukazany = form.obraz->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // grab returns physical pixels: 256 x 256 logical ones at a ratio of 2.
    ASSERT_EQ(ukazany.size(), QSize(512, 512));
    // x / 2 and y / 2 send each 2 x 2 block to one bitmap pixel, so a blended colour at any edge
    // fails. The ASSERT ends the test at the first wrong pixel.
    for (int y = 0; y < 512; ++y)
        for (int x = 0; x < 512; ++x)
            ASSERT_EQ(ukazany.pixel(x, y), form.bitmapa().pixel(x / 2, y / 2)) << x << "," << y;
}
