// The window's actions: new variation, copy, paste, save; accessibility; the
// command line.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QXmlStreamReader>
#include <functional>
#include <memory>
#include <vector>

#include "Unit1.h"
#include "okno_fixture.h"
#include "prikazovy_riadok.h"
#include "qimage.h"
#include "spustenie.h"

namespace {

// Runs beh and hands the menu or modal window that comes up to odpovedz,
// which closes it. The answer runs from the event loop, not from the watch,
// so a window the answer itself opens is answered too. Nothing can hang the
// suite: after 5 s whatever is still open is rejected and the watch stops.
void s_odpovedou(const std::function<void(QWidget*)>& odpovedz, const std::function<void()>& beh) {
    QObject straz;  // gone with this call, and with it any answer still on its way
    QTimer hliadka;
    int pokusy = 0;
    bool caka = false;  // an answer is on its way
    // A menu is looked for before a modal window, so a popup opened over a dialog is answered
    // first. Ticks arrive only while something inside beh runs an event loop, as a modal window or
    // an open menu does.
    QObject::connect(&hliadka, &QTimer::timeout, [&] {
        QWidget* okno = QApplication::activePopupWidget();
        if (!okno) okno = QApplication::activeModalWidget();
        // Counts every tick, whether or not a window is found: 200 ticks of 25 ms make the 5 s,
        // and tick 201 gives up.
        if (++pokusy > 200) {
            hliadka.stop();
            // reject() ends a dialog with a refusal; the close() after it also covers what is no
            // QDialog, such as a menu.
            if (auto* dialog = qobject_cast<QDialog*>(okno)) dialog->reject();
            if (okno) okno->close();
        } else if (okno && !caka) {
            // Ticks go on while an answer is queued. Without this flag a slow moment would queue
            // several answers to the same window.
            caka = true;
            // straz is the context object, so Qt drops the queued call once straz is destroyed,
            // and the captured references are never used after this function has returned.
            QMetaObject::invokeMethod(
                &straz,
                [&, okno = QPointer<QWidget>(okno)] {
                    // Cleared before the answer runs, not after. odpovedz may itself sit in a
                    // nested event loop, as when accepting a file dialog raises a question, and
                    // the ticks there must be free to queue an answer to the new window.
                    caka = false;
                    // The QPointer turns null if the window was deleted between the tick and this
                    // call; then there is nothing to answer.
                    if (okno) odpovedz(okno);
                },
                Qt::QueuedConnection);
        }
    });
    // Started before beh, because beh is expected to block until its window has been closed from
    // here.
    hliadka.start(25);
    beh();
}

// What the message boxes of one run said: how many came up, and the title, text and format of the
// last. kolko stays 0 when none did.
struct ChybovyBox {
    int kolko = 0;
    QString titul, text;
    Qt::TextFormat format = Qt::AutoText;
};

// Accepts each message box that beh brings up and notes it. Another kind of window is left alone,
// so it stays open until s_odpovedou reaches its time limit.
ChybovyBox chybovy_box(const std::function<void()>& beh) {
    ChybovyBox box;
    s_odpovedou(
        [&](QWidget* okno) {
            if (auto* b = qobject_cast<QMessageBox*>(okno)) {
                // The new value is built in full before it is assigned, so box.kolko + 1 still
                // reads the old count. It is read before accept() lets the box close.
                box = {box.kolko + 1, b->windowTitle(), b->text(), b->textFormat()};
                b->accept();
            }
        },
        beh);
    return box;
}

// Pixels of obraz that differ from the bitmap magnified zvacsenie times; all
// of them when the size is wrong.
int rozdiely(const QImage& obraz, const platforma::Bitmap& b, int zvacsenie = 1) {
    // An image that failed to load is null and has size 0x0, so it lands here and counts as wholly
    // different. For a 10x5 bitmap magnified 2 times that is 10 * 5 * 2 * 2 = 200.
    if (obraz.size() != QSize(b.width(), b.height()) * zvacsenie) return b.width() * b.height() * zvacsenie * zvacsenie;
    // One common format, so that a PNG from disk and an image from the clipboard are compared by
    // colour and not by how each is stored.
    const QImage rgb = obraz.convertToFormat(QImage::Format_RGB32);
    int n = 0;
    // Integer division maps each block of the magnified image back to its source pixel: at 2
    // times, columns 0 and 1 are compared with column 0 of the bitmap, columns 2 and 3 with column
    // 1.
    for (int y = 0; y < rgb.height(); ++y)
        for (int x = 0; x < rgb.width(); ++x) n += rgb.pixel(x, y) != b.pixel(x / zvacsenie, y / zvacsenie);
    return n;
}

// Drives the window by keys, as a user does, and takes snapshots of its state so that a test can
// tell what an action changed.
class AkcieTest : public OknoTest {
protected:
    void SetUp() override {
        OknoTest::SetUp();
        // Shortcuts reach only the active window.
        ukaz();
    }

    // The key goes to whichever widget has the focus, so a slider gets its arrow keys and the
    // window's shortcuts are tried from there. With no focus anywhere it goes to the window
    // itself.
    void stlac(QKeyCombination k) {
        QWidget* fokus = QApplication::focusWidget();
        QTest::keyClick(fokus ? fokus : form.get(), k.key(), k.keyboardModifiers());
    }

    // The order here is the one the tests count on: p must be 0 to 3 and is not checked, and the
    // captions and the accessible names are listed in the same order.
    platforma::ScrollBar* posuvnik(int p) const {
        platforma::ScrollBar* const s[] = {form->vyska_p, form->linearita_p, form->dlzka_p, form->sub_p};
        return s[p];
    }

    // All a paste or a redraw could change.
    struct Stav {
        // Slider positions and the window's own values are kept apart, so a paste that updated one
        // and not the other shows up.
        std::vector<int> polohy, polia;
        QStringList popisy;
        Recept recept;
        std::uint64_t pocet;
        int prekreslenia;
        // Compares member by member, so a field added to Stav is compared without further work;
        // its type must have an operator== of its own.
        bool operator==(const Stav&) const = default;
    };
    // The initialiser follows the order in which Stav declares its members: the three lists start
    // empty and are filled below, the rest is read at once. Reordering the members means
    // reordering this line.
    Stav stav() const {
        Stav s{{}, {}, {}, form->recept(), programovy_zdroj().pocet(), prekreslenia};
        for (int p = 0; p < 4; ++p) {
            s.polohy.push_back(posuvnik(p)->value());
            s.polia.push_back(form->pole(std::size_t(p)));
        }
        for (QLabel* l : {form->Label3, form->Label4, form->Label5, form->Label6}) s.popisy << l->text();
        return s;
    }
};

QString text_schranky() { return QGuiApplication::clipboard()->text(); }

}  // namespace

TEST_F(AkcieTest, NewVariationRedrawsOnceWithTheSameValuesWhicheverSliderHasTheFocus) {
    for (int p = 0; p < 4; ++p) {
        SCOPED_TRACE(p);
        posuvnik(p)->setFocus();
        // Taken after the focus has moved, so that whatever the move itself does is not put down
        // to F5.
        const Stav pred = stav();
        const platforma::Bitmap obraz = form->bitmapa();
        stlac(Qt::Key_F5);
        EXPECT_EQ(prekreslenia, pred.prekreslenia + 1);
        EXPECT_EQ(stav().polia, pred.polia);
        EXPECT_EQ(stav().popisy, pred.popisy);
        EXPECT_EQ(form->recept().pred, pred.pocet);  // drawn from where the sequence stood
        EXPECT_GT(programovy_zdroj().pocet(), pred.pocet);
        EXPECT_FALSE(form->recept().prvy);
        // Values and captions are the same, so a difference in pixels can come only from other
        // random values having been used.
        EXPECT_GT(rozdiely(platforma::as_qimage(obraz), form->bitmapa()), 0) << "the random plants stayed";
    }
}

TEST_F(AkcieTest, CopyPutsTheExactPictureAndItsRecipeOnTheClipboard) {
    stlac(Qt::Key_Right);  // a later picture, not the first one
    stlac(Qt::CTRL | Qt::Key_C);
    const QMimeData* obsah = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(obsah, nullptr);
    ASSERT_TRUE(obsah->hasImage());
    EXPECT_EQ(text_schranky().toStdString(), zapis_recept(form->recept()));
    // Kept from the moment of copying, as F5 below replaces the window's picture and a later look
    // at form->bitmapa() would compare with the wrong one.
    const platforma::Bitmap skopirovany = form->bitmapa();
    // The clipboard keeps its picture while the window draws the next one.
    stlac(Qt::Key_F5);
    EXPECT_EQ(rozdiely(QGuiApplication::clipboard()->image(), skopirovany), 0);
}

TEST_F(AkcieTest, ContextMenuOnThePictureOffersTheActionsWithTheirKeys) {
    // Even where the desktop hides shortcuts in context menus.
    QCoreApplication::setAttribute(Qt::AA_DontShowShortcutsInContextMenus, true);
    QStringList polozky;
    const int pred = prekreslenia;
    s_odpovedou(
        [&](QWidget* okno) {
            // An answer may be handed any popup or modal window; what is not a menu is passed
            // over.
            auto* menu = qobject_cast<QMenu*>(okno);
            if (!menu) return;
            // The shortcut is added after a tab only if the action says that it is visible in
            // context menus. With the attribute set above, that holds just for actions that ask
            // for it themselves.
            for (QAction* a : menu->actions())
                polozky << a->text() + (a->isShortcutVisibleInContextMenu() ? "\t" + a->shortcut().toString() : "");
            // Return triggers the active action and closes the menu, which lets the call that
            // opened it come back.
            menu->setActiveAction(menu->actions().value(0));
            QTest::keyClick(menu, Qt::Key_Return);
        },
        [&] {
            const QPoint kde(100, 100);
            // Carries the position twice: in the coordinates of the picture, and on the screen,
            // where a menu is placed.
            QContextMenuEvent udalost(QContextMenuEvent::Mouse, kde, form->obraz->mapToGlobal(kde));
            QApplication::sendEvent(form->obraz, &udalost);
        });
    // The attribute belongs to the whole application, so it is put back before the checks and does
    // not reach the tests that follow.
    QCoreApplication::setAttribute(Qt::AA_DontShowShortcutsInContextMenus, false);
    EXPECT_EQ(polozky, QStringList({QString::fromUtf8("Nová variácia\tF5"),
                                    QString::fromUtf8("Kopírovať obrázok a recept\tCtrl+C"),
                                    QString::fromUtf8("Vložiť recept\tCtrl+V"),
                                    QString::fromUtf8("Uložiť obrázok…\tCtrl+S")}));
    EXPECT_EQ(prekreslenia, pred + 1);  // the first item, chosen: a new variation
}

// One key press with what has to be set up for it. A null schranka leaves the clipboard as the
// previous step left it.
struct Krok {
    int posuvnik;  // 0..3: that slider gets the focus first; -1: the focus stays
    QKeyCombination klaves;
    const char* schranka = nullptr;  // put on the clipboard first
};

struct Postupnost {
    const char* meno;
    std::vector<Krok> kroky;
};

// GoogleTest finds this by argument type and prints the name of the case; otherwise it would fall
// back to dumping the bytes of the struct.
void PrintTo(const Postupnost& p, std::ostream* os) { *os << p.meno; }

// WithParamInterface and not TestWithParam, because AkcieTest already brings in testing::Test and
// a second copy of that base would be ambiguous.
class Postupnosti : public AkcieTest, public testing::WithParamInterface<Postupnost> {};

// Whatever led to a picture, its copied recipe gives it back exactly.
TEST_P(Postupnosti, CopiedRecipeRendersToTheWindowsPicture) {
    // Focus and clipboard come before the key, since the key acts on both: an arrow moves the
    // focused slider, Ctrl+V reads the text.
    for (const Krok& k : GetParam().kroky) {
        if (k.posuvnik >= 0) posuvnik(k.posuvnik)->setFocus();
        if (k.schranka) QGuiApplication::clipboard()->setText(QString::fromUtf8(k.schranka));
        stlac(k.klaves);
    }
    // Overwrites any text a step has put on the clipboard, so what is read next was written by the
    // window and is not the pasted recipe coming back.
    stlac(Qt::CTRL | Qt::Key_C);
    const std::string recept = text_schranky().toStdString();
    EXPECT_EQ(recept, zapis_recept(form->recept()));

    QTemporaryDir priecinok;
    ASSERT_TRUE(priecinok.isValid());
    const QString png = priecinok.filePath("recept.png");
    // The renderer runs as a separate process and gets nothing but the recipe, so no state of this
    // window can help it to the right picture.
    const Vysledok v = spusti(ORVENIT_RENDER, {"--recipe", recept, "-o", png.toStdString()});
    ASSERT_EQ(v.kod, 0) << v.err;
    EXPECT_EQ(rozdiely(QImage(png), form->bitmapa()), 0) << recept;
}

const Krok f5{-1, Qt::Key_F5};
const QKeyCombination vloz = Qt::CTRL | Qt::Key_V;

// The last word of each test name is the meno of the case, so it must be unique and made of
// letters, digits and underscores. The empty list of steps checks the picture as the window opens
// with it. In the last case 18446744073709551615 is 2^64 - 1, the top of a 64-bit count.
INSTANTIATE_TEST_SUITE_P(
    Akcie, Postupnosti,
    testing::Values(Postupnost{"first_picture", {}}, Postupnost{"variations", {f5, f5}},
                    Postupnost{"steps_and_variations",
                               {{0, Qt::Key_Right}, {3, Qt::Key_End}, f5, {1, Qt::Key_Home}, f5}},
                    Postupnost{"pasted_later_picture_then_moved",
                               {{-1, vloz, "orv1.v20.l-7.d40.s90.r12345.f0"}, f5, {2, Qt::Key_Left}}},
                    Postupnost{"pasted_first_picture_then_moved",
                               {{0, Qt::Key_Right}, {-1, vloz, "orv1.v3.l-20.d100.s-140.r0.f1"}, {3, Qt::Key_Right}}},
                    // The count of random values wraps around.
                    Postupnost{"pasted_last_count_then_variation",
                               {{-1, vloz, "orv1.v28.l20.d100.s180.r18446744073709551615.f0"}, f5}}),
    [](const testing::TestParamInfo<Postupnost>& i) { return std::string(i.param.meno); });

TEST_F(AkcieTest, PastedRecipeSetsSlidersCaptionsAndPictureDrawingOnce) {
    // Written out this is orv1.v20.l-7.d40.s90.r12345.f0: the four slider values in order, the
    // count of random values, and 0 for not being the first picture.
    const Recept r{{20, -7, 40, 90}, 12345, false};
    // The spaces and the newline stand for what a careless selection brings along; the paste must
    // accept the recipe in spite of them.
    QGuiApplication::clipboard()->setText(QString::fromStdString("  " + zapis_recept(r) + "\n"));
    const int pred = prekreslenia;
    stlac(vloz);
    EXPECT_EQ(prekreslenia, pred + 1);  // a slider handler would have drawn one more each
    EXPECT_EQ(form->recept(), r);
    const Stav s = stav();
    EXPECT_EQ(s.polohy, std::vector<int>({20, -7, 40, 90}));
    EXPECT_EQ(s.polia, s.polohy);
    EXPECT_EQ(s.popisy, QStringList({QString::fromUtf8("Výška: 20"), "Linearita: -7",
                                     QString::fromUtf8("Dĺžka linearity: 40"), "Sub-linearita: 90"}));
    // The sliders carry on from the pasted values.
    posuvnik(0)->setFocus();
    // One step to the right takes the height from the pasted 20 to 21 and draws once more, hence
    // pred + 2 in all.
    stlac(Qt::Key_Right);
    EXPECT_EQ(form->vyska, 21);
    EXPECT_EQ(prekreslenia, pred + 2);
}

// text is a std::string because one case builds 5000 characters at run time.
struct ZlaSchranka {
    const char* meno;
    std::string text;
    const char* v_sprave;  // the words of the message that name the fault
};

void PrintTo(const ZlaSchranka& z, std::ostream* os) { *os << z.meno; }

class ZleSchranky : public AkcieTest, public testing::WithParamInterface<ZlaSchranka> {};

TEST_P(ZleSchranky, AreRefusedInAnErrorBoxAndChangeNothing) {
    const ZlaSchranka& z = GetParam();
    QGuiApplication::clipboard()->setText(QString::fromStdString(z.text));
    // Taken after the clipboard is filled and before the paste, so it frames the paste alone. It
    // includes the count of redraws, so even drawing the same picture again would be noticed.
    const Stav pred = stav();
    const ChybovyBox box = chybovy_box([&] { stlac(vloz); });
    EXPECT_EQ(box.kolko, 1);
    EXPECT_EQ(box.titul, "Orvenit");
    EXPECT_TRUE(box.text.contains(QString::fromUtf8(z.v_sprave))) << box.text.toStdString();
    EXPECT_EQ(box.format, Qt::PlainText);  // pasted markup is shown, never rendered
    EXPECT_TRUE(stav() == pred);
}

// v29 lies just one above the allowed 28. Two recipes with a space between them have 6 + 6 = 12
// dots and so 13 fields, because only dots separate fields.
INSTANTIATE_TEST_SUITE_P(
    Akcie, ZleSchranky,
    testing::Values(
        ZlaSchranka{"empty", "", "V schránke nie je text s receptom"},
        ZlaSchranka{"only_whitespace", " \n\t ", "V schránke nie je text s receptom"},
        ZlaSchranka{"prose", "hello", "'hello': does not start with orv1"},
        ZlaSchranka{"height_out_of_range", "orv1.v29.l5.d2.s0.r0.f1", "vyska from 1 to 28, got 'v29'"},
        ZlaSchranka{"newer_format", "orv2.v10.l5.d2.s0.r0.f1", "format 'orv2' is not supported"},
        ZlaSchranka{"two_recipes", "orv1.v10.l5.d2.s0.r0.f1 orv1.v11.l5.d2.s0.r0.f1", "has 13 dot-separated fields, expected 7"},
        ZlaSchranka{"markup", "<b>orv1</b>", "'<b>orv1</b>'"},
        ZlaSchranka{"a_whole_page", std::string(5000, 'x'), "má 5000 znakov"}),
    [](const testing::TestParamInfo<ZlaSchranka>& i) { return std::string(i.param.meno); });

TEST_F(AkcieTest, SavesAMagnifiedPngAndAnSvgOfThePicture) {
    stlac(Qt::Key_F5);
    QTemporaryDir priecinok;
    ASSERT_TRUE(priecinok.isValid());
    // With a magnification of 2 each pixel of the picture becomes a 2x2 block in the file, which
    // rozdiely undoes with the same factor. The 0 in the second save goes with SVG, which has no
    // pixels to magnify.
    form->uloz_obraz(priecinok.filePath("obraz.png"), 2);
    EXPECT_EQ(rozdiely(QImage(priecinok.filePath("obraz.png")), form->bitmapa(), 2), 0);

    form->uloz_obraz(priecinok.filePath("obraz.svg"), 0);
    QFile svg(priecinok.filePath("obraz.svg"));
    ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&svg);
    QString titul;
    // Reads to the end even after the title is found, since hasError() can speak for the whole
    // file only once all of it has been parsed.
    while (xml.readNext() != QXmlStreamReader::Invalid && !xml.atEnd())
        if (xml.isStartElement() && xml.name() == QStringLiteral("title")) titul = xml.readElementText();
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_EQ(titul.toStdString(), zapis_recept(form->recept()));
}

TEST_F(AkcieTest, FailedSaveNamesThePathAndTheReasonAndLeavesNothing) {
    QTemporaryDir priecinok;
    ASSERT_TRUE(priecinok.isValid());
    // The folder chyba is never created, so the file cannot be opened there.
    const QString cesta = priecinok.filePath("chyba/obraz.png");
    const ChybovyBox box = chybovy_box([&] { form->spusti_obsluhu([&] { form->uloz_obraz(cesta, 1); }); });
    EXPECT_EQ(box.kolko, 1);
    EXPECT_TRUE(box.text.contains("'" + cesta + "'")) << box.text.toStdString();
    EXPECT_TRUE(box.text.contains("No such file or directory")) << box.text.toStdString();
    // A folder counts as an entry too, so creating chyba on the way would fail this as much as a
    // leftover file would.
    EXPECT_TRUE(QDir(priecinok.path()).isEmpty());
}

// filter has to match a filter of the dialog letter for letter, as selectNameFilter is given it as
// it stands.
struct Ulozenie {
    const char* filter;
    const char* nazov;   // as typed
    const char* subor;   // what appears
    int zvacsenie;       // 0 for SVG
};

void PrintTo(const Ulozenie& u, std::ostream* os) { *os << u.filter; }

class Ulozenia : public AkcieTest, public testing::WithParamInterface<Ulozenie> {};

TEST_P(Ulozenia, SaveDialogWritesTheChosenFormatAddingTheExtension) {
    const Ulozenie& u = GetParam();
    QTemporaryDir priecinok;
    ASSERT_TRUE(priecinok.isValid());
    // Tells a dialog that never came up from one that saved wrongly; the checks after it would
    // fail in both cases.
    bool dialog_videny = false;
    s_odpovedou(
        [&](QWidget* okno) {
            auto* dialog = qobject_cast<QFileDialog*>(okno);
            if (!dialog) return;
            dialog_videny = true;
            dialog->setDirectory(priecinok.path());
            // The filter is chosen before the name is typed and accepted, because the name alone
            // does not say which format is wanted.
            dialog->selectNameFilter(QString::fromUtf8(u.filter));
            // Typed, as a user does: selectFile leaves a focused name field alone.
            auto* nazov = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            // Inside a lambda this assertion leaves only the lambda. The dialog then stays open
            // until the watch in s_odpovedou rejects it, and the test goes on from there.
            ASSERT_NE(nazov, nullptr);
            nazov->setText(QString::fromUtf8(u.nazov));
            // accept() is protected in QFileDialog but public in QDialog. Being virtual, it still
            // runs the file dialog's own version through the base pointer.
            static_cast<QDialog*>(dialog)->accept();  // as the Save button does
        },
        [&] { stlac(Qt::CTRL | Qt::Key_S); });
    ASSERT_TRUE(dialog_videny);
    // The whole listing is compared, so a second file beside the expected one fails as well.
    EXPECT_EQ(QDir(priecinok.path()).entryList(QDir::Files).join(' ').toStdString(), u.subor);
    QFile subor(priecinok.filePath(u.subor));
    ASSERT_TRUE(subor.open(QIODevice::ReadOnly));
    const QByteArray bajty = subor.readAll();
    if (u.zvacsenie)
        EXPECT_EQ(rozdiely(QImage::fromData(bajty, "PNG"), form->bitmapa(), u.zvacsenie), 0);
    else
        EXPECT_TRUE(bajty.startsWith("<?xml")) << bajty.left(40).toStdString();
}

// The first two names get their extension from the filter. zahrada.PNG already has one, in
// capitals, and must not become zahrada.PNG.png.
INSTANTIATE_TEST_SUITE_P(Akcie, Ulozenia,
                         testing::Values(Ulozenie{"SVG (*.svg)", "zahrada", "zahrada.svg", 0},
                                         Ulozenie{"PNG ×4 (*.png)", "zahrada", "zahrada.png", 4},
                                         Ulozenie{"PNG ×1 (*.png)", "zahrada.PNG", "zahrada.PNG", 1}));

TEST_F(AkcieTest, SaveDialogAsksBeforeReplacingTheFileTheAddedExtensionNames) {
    QTemporaryDir priecinok;
    ASSERT_TRUE(priecinok.isValid());
    QFile stary(priecinok.filePath("zahrada.svg"));
    ASSERT_TRUE(stary.open(QIODevice::WriteOnly));
    stary.write("stary");
    stary.close();
    // The file dialog is answered twice: the first time it is filled in and accepted, the second
    // time, still open after the question, it is given up.
    bool vyplneny = false;
    QString otazka;
    s_odpovedou(
        [&](QWidget* okno) {
            if (auto* box = qobject_cast<QMessageBox*>(okno)) {
                otazka = box->text();
                // This runs while accept() below is still waiting for the question, in an answer
                // nested within the first one. No sends the user back to the file dialog with
                // nothing written.
                box->button(QMessageBox::No)->click();
            } else if (auto* dialog = qobject_cast<QFileDialog*>(okno); dialog && !vyplneny) {
                // Set before accept(), which may run an event loop and let further answers in
                // before it returns.
                vyplneny = true;
                dialog->setDirectory(priecinok.path());
                dialog->selectNameFilter(QStringLiteral("SVG (*.svg)"));
                dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(QStringLiteral("zahrada"));
                static_cast<QDialog*>(dialog)->accept();
            } else if (dialog) {
                dialog->reject();  // asked and told no: the user gives up
            }
        },
        [&] { stlac(Qt::CTRL | Qt::Key_S); });
    EXPECT_TRUE(otazka.contains("zahrada.svg")) << otazka.toStdString();
    // Opened anew, so the bytes come from the disk and show that the old file was not touched.
    ASSERT_TRUE(stary.open(QIODevice::ReadOnly));
    EXPECT_EQ(stary.readAll(), "stary");
    EXPECT_EQ(QDir(priecinok.path()).entryList(QDir::Files).join(' ').toStdString(), "zahrada.svg");
}

TEST_F(AkcieTest, SlidersAndThePictureSpeakToScreenReaders) {
    const char* mena[] = {"Výška", "Linearita", "Dĺžka linearity", "Sub-linearita"};
    for (int p = 0; p < 4; ++p) {
        posuvnik(p)->setFocus();
        // Home takes the slider to its lowest value, which gives the accessible value something
        // known to be compared with: the min of the same parameter.
        stlac(Qt::Key_Home);
        QAccessibleInterface* rozhranie = QAccessible::queryAccessibleInterface(posuvnik(p));
        ASSERT_NE(rozhranie, nullptr);
        EXPECT_EQ(rozhranie->text(QAccessible::Name), QString::fromUtf8(mena[p]));
        ASSERT_NE(rozhranie->valueInterface(), nullptr);
        EXPECT_EQ(rozhranie->valueInterface()->currentValue().toInt(), int(parametre[std::size_t(p)].min));
    }
    QAccessibleInterface* obraz = QAccessible::queryAccessibleInterface(form->obraz);
    ASSERT_NE(obraz, nullptr);
    EXPECT_EQ(obraz->text(QAccessible::Name), QString::fromUtf8("Obrázok rastlín"));
    // Told after every picture, whatever drew it.
    for (const QKeyCombination k : {QKeyCombination(Qt::Key_F5), QKeyCombination(Qt::Key_End)}) {
        stlac(k);
        const QString popis = obraz->text(QAccessible::Description);
        EXPECT_TRUE(popis.contains(QString::fromStdString(zapis_recept(form->recept())))) << popis.toStdString();
    }
}

// One command line without the name of the program, and what reading it should give: a recipe, an
// error, or neither.
struct Argumenty {
    const char* meno;
    std::vector<std::string> argumenty;
    std::optional<Recept> recept;
    const char* chyba;  // part of the message; empty when there is none
};

void PrintTo(const Argumenty& a, std::ostream* os) { *os << a.meno; }

// Needs no window, so it takes the plain parametrised base and not AkcieTest.
class PrikazovyRiadok : public testing::TestWithParam<Argumenty> {};

TEST_P(PrikazovyRiadok, ReadsTheRecipeAndIgnoresTheRest) {
    const Argumenty& a = GetParam();
    const Prikaz p = citaj_prikazovy_riadok(a.argumenty);
    EXPECT_EQ(p.recept, a.recept);
    // Looks at the first character: an empty text has only its terminating zero there, which means
    // that no error is expected.
    if (*a.chyba) {
        EXPECT_NE(p.chyba.find(a.chyba), std::string::npos) << p.chyba;
        // The message must stay on one line even when the argument holds a newline, as one of the
        // cases does.
        EXPECT_EQ(p.chyba.find('\n'), std::string::npos);
    } else {
        EXPECT_EQ(p.chyba, "");
    }
}

const Recept ukazkovy{{20, -7, 40, 90}, 12345, false};

// --recipes=x starts like the option but is another word, so a match on the prefix alone would be
// wrong. In the last case the newline is expected back as a backslash and an n.
INSTANTIATE_TEST_SUITE_P(
    Akcie, PrikazovyRiadok,
    testing::Values(
        Argumenty{"nothing", {}, std::nullopt, ""},
        Argumenty{"others_ignored", {"--bogus", "-platform", "offscreen", "--recipes=x"}, std::nullopt, ""},
        Argumenty{"separate_value", {"--recipe", "orv1.v20.l-7.d40.s90.r12345.f0"}, ukazkovy, ""},
        Argumenty{"joined_value", {"-style", "x", "--recipe=orv1.v20.l-7.d40.s90.r12345.f0"}, ukazkovy, ""},
        Argumenty{"missing_value", {"--recipe"}, std::nullopt, "--recipe needs a recipe"},
        Argumenty{"bad_value", {"--recipe", "bogus"}, std::nullopt, "--recipe: recipe 'bogus': does not start with orv1"},
        Argumenty{"empty_joined_value", {"--recipe="}, std::nullopt, "recipe '': does not start with orv1"},
        Argumenty{"value_with_newline", {"--recipe", "orv1\n"}, std::nullopt, "'orv1\\n'"}),
    [](const testing::TestParamInfo<Argumenty>& i) { return std::string(i.param.meno); });
