// The window's actions: new variation, copy, paste, save; accessibility.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLibraryInfo>
#include <QTreeView>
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

#include "Unit1/qt/Unit1.h"
#include "tests/Unit1/window_fixture.h"
#include "tests/Unit1/dialog_answer.h"
#include "picture/recipe_in_file.h"
#include "platform_qt/bitmap_image.h"
#include "tests/image_file.h"
#include "tests/process.h"

using namespace orvenit;

namespace {

// Adds to WindowTest what the tests below share: press sends keys the way a user's keyboard would,
// slider picks a slider by number, and state records what an action may change. Most tests take a
// state or the redraws count first, press a key, then compare, so an extra redraw shows as clearly
// as a wrong value.
class ActionsTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        // Shortcuts reach only the active window.
        show();
    }

    // The key goes to the widget with the focus, usually a slider, so a shortcut has to work from
    // there and not just from the form. With no focus at all the form itself gets it, since
    // keyClick needs a widget.
    void press(QKeyCombination k) {
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : form.get(), k.key(), k.keyboardModifiers());
    }

    // The order here is the order of the values in a Recipe, of parameters and of the caption
    // labels: height, linearity, its length, sub-linearity. The index is not checked, so p must be
    // 0 to 3.
    platform::ScrollBar* slider(int p) const {
        platform::ScrollBar* const s[] = {form->vyska_p, form->linearita_p, form->dlzka_p, form->sub_p};
        return s[p];
    }

    // All a paste or a redraw could change.
    struct Snapshot {
        // The positions are what the slider widgets hold, the fields what the form holds. They are
        // kept apart so that a test can see one change without the other.
        std::vector<int> positions, fields;
        QStringList captions;
        Recipe recipe;
        // How far the program's random sequence has advanced. A random value drawn and thrown away
        // shows here even when the picture stays the same.
        std::uint64_t count;
        int redraws;
        // The defaulted comparison takes in each member, so a new member is compared without a
        // change here. As redraws is one of them, a redraw that gives the very same picture still
        // makes two snapshots differ.
        bool operator==(const Snapshot&) const = default;
    };
    Snapshot state() const {
        // The initialisers stand in the order of the members; the three lists start empty and are
        // filled below. The last name is the fixture's running counter, copied at this moment.
        Snapshot s{{}, {}, {}, form->recipe(), program_random_source().count(), redraws};
        for (int p = 0; p < 4; ++p) {
            s.positions.push_back(slider(p)->value());
            s.fields.push_back(form->field(std::size_t(p)));
        }
        for (QLabel* l : {form->Label3, form->Label4, form->Label5, form->Label6}) s.captions << l->text();
        return s;
    }
};

QString clipboard_text() { return QGuiApplication::clipboard()->text(); }

}  // namespace

// Each turn takes its own snapshot after moving the focus, so the F5 of the turn before is not
// counted. The values must stay while the random count moves on, which is what makes it a
// variation of the same picture.
TEST_F(ActionsTest, NewVariationRedrawsOnceWithTheSameValuesWhicheverSliderHasTheFocus) {
    for (int p = 0; p < 4; ++p) {
        SCOPED_TRACE(p);
        slider(p)->setFocus();
        const Snapshot before = state();
        // A copy of its own, because after the key form->bitmap() gives the new picture and there
        // would be nothing left to compare with.
        const platform::Bitmap earlier = form->bitmap();
        press(Qt::Key_F5);
        EXPECT_EQ(redraws, before.redraws + 1);
        EXPECT_EQ(state().fields, before.fields);
        EXPECT_EQ(state().captions, before.captions);
        EXPECT_EQ(form->recipe().drawn_before, before.count);  // drawn from where the sequence stood
        EXPECT_GT(program_random_source().count(), before.count);
        EXPECT_FALSE(form->recipe().first);
        EXPECT_GT(differences(platform::as_qimage(earlier), form->bitmap()), 0) << "the random plants stayed";
    }
}

// One copy puts two things on the clipboard, the picture and its recipe as text; both are checked
// against the window before it draws again.
TEST_F(ActionsTest, CopyPutsTheExactPictureAndItsRecipeOnTheClipboard) {
    press(Qt::Key_Right);  // a later picture, not the first one
    press(Qt::CTRL | Qt::Key_C);
    const QMimeData* content = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(content, nullptr);
    ASSERT_TRUE(content->hasImage());
    EXPECT_EQ(clipboard_text().toStdString(), write_recipe(form->recipe()));
    // Taken before F5, so the last check compares the clipboard with the picture that was copied
    // and not with the one now in the window.
    const platform::Bitmap copied = form->bitmap();
    // The clipboard keeps its picture while the window draws the next one.
    press(Qt::Key_F5);
    EXPECT_EQ(differences(QGuiApplication::clipboard()->image(), copied), 0);
}

TEST_F(ActionsTest, ContextMenuOnThePictureOffersTheActionsWithTheirKeys) {
    // Even where the desktop hides shortcuts in context menus.
    QCoreApplication::setAttribute(Qt::AA_DontShowShortcutsInContextMenus, true);
    // Also the sign that the menu was answered: the wait below ends once the list is no longer
    // empty.
    QStringList items;
    const int before = redraws;
    with_answer(
        [&](QWidget* window) {
            auto* menu = qobject_cast<QMenu*>(window);
            if (!menu) return;
            for (QAction* a : menu->actions())
                items << a->text() + (a->isShortcutVisibleInContextMenu() ? "\t" + a->shortcut().toString() : "");
            // In the form's font, the submenu too, not the desktop's.
            EXPECT_EQ(menu->font(), form->font());
            // The last entry has to be one with a submenu, since its menu() is used without a
            // check; the list expected below ends with the language entry.
            EXPECT_EQ(menu->actions().constLast()->menu()->font(), form->font());
            // Where the pointer asked for it.
            EXPECT_EQ(menu->pos(), form->obraz->mapToGlobal(QPoint(100, 100)));
            // Return triggers the active action, here the first one, the new variation. The redraw
            // counted at the end of the test comes from it.
            menu->setActiveAction(menu->actions().value(0));
            QTest::keyClick(menu, Qt::Key_Return);
        },
        [&] {
            // A point in the picture's own coordinates. The event wants it both so and on the
            // screen, and the menu is expected at the screen position.
            const QPoint where(100, 100);
            QContextMenuEvent event(QContextMenuEvent::Mouse, where, form->obraz->mapToGlobal(where));
            QApplication::sendEvent(form->obraz, &event);
            // The menu pops up and is answered from the event loop.
            EXPECT_TRUE(QTest::qWaitFor([&] { return !items.isEmpty(); }, 2000));
        });
    // The attribute belongs to the whole application, so it is set back before the next test.
    QCoreApplication::setAttribute(Qt::AA_DontShowShortcutsInContextMenus, false);
    // An entry without a tab is one that does not claim a visible shortcut. While the attribute is
    // set, Qt reports that for an action that has not chosen for itself, so the entries with keys
    // must have asked for them to be shown. The empty string is the separator.
    EXPECT_EQ(
        items,
        QStringList({QString::fromUtf8("Nová variácia\tF5"), QString::fromUtf8("Späť\tCtrl+Z"),
                     QString::fromUtf8("Znova\tCtrl+Shift+Z"), QString::fromUtf8("Variácie…\tCtrl+G"),
                     QString::fromUtf8("Ako rastie…\tCtrl+R"), QString::fromUtf8("Kopírovať obrázok a recept\tCtrl+C"),
                     QString::fromUtf8("Vložiť recept\tCtrl+V"), QString::fromUtf8("Otvoriť obrázok…\tCtrl+O"),
                     QString::fromUtf8("Uložiť obrázok…\tCtrl+S"), "", QString::fromUtf8("Zväčšenie"),
                     QString::fromUtf8("Jazyk")}));
    EXPECT_EQ(redraws, before + 1);  // the first item, chosen: a new variation
}

// The menu is the only place the actions are listed, so the keyboard opens
// it too: Shift+F10, the Menu key as a key (as some desktops report it), and
// the keyboard's context-menu request the desktop sends the focused slider
// for the Menu key (as X11 does). Each opens the picture's menu once, never a
// slider's own.
TEST_F(ActionsTest, TheKeyboardOpensThePicturesMenu) {
    // Three ways to ask for one menu. The first two are key presses; the third is the event a
    // desktop sends, built by hand and delivered to the focused widget, since no key press stands
    // behind it here.
    const struct {
        const char* test_case;
        std::function<void()> ask;
    } cases[] = {
        {"Shift+F10", [this] { press(Qt::SHIFT | Qt::Key_F10); }},
        {"Menu key", [this] { press(QKeyCombination(Qt::Key_Menu)); }},
        {"context-menu request",
         [] {
             // The request carries the centre of the focused widget, a slider, and not of the
             // picture. The menu must still come up at the picture, so the position in the event
             // cannot simply be used.
             QWidget* focus = QApplication::focusWidget();
             ASSERT_TRUE(focus);
             const QPoint where = focus->rect().center();
             QContextMenuEvent request(QContextMenuEvent::Keyboard, where, focus->mapToGlobal(where));
             QApplication::sendEvent(focus, &request);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.test_case);
        // The focus is put on a slider anew for each case, because a slider is what could answer
        // with a menu of its own.
        form->sub_p->setFocus();
        // Counted in the answer and not just noted, so that a second menu for the same request
        // fails the test.
        int menus = 0;
        QStringList items;
        with_answer(
            [&](QWidget* window) {
                auto* menu = qobject_cast<QMenu*>(window);
                if (!menu) return;
                ++menus;
                items.clear();
                // The shortcut is listed whether or not it is shown, unlike in the test above. So
                // the separator appears as a bare tab and the two submenus as their titles
                // followed by a tab.
                for (QAction* a : menu->actions()) items << a->text() + "\t" + a->shortcut().toString();
                // It is shown at the picture.
                EXPECT_TRUE(QRect(form->obraz->mapToGlobal(QPoint(0, 0)), form->obraz->size()).contains(menu->pos()));
                // Closed without choosing, so no action runs and the next case starts from the
                // same window.
                menu->close();
            },
            [&] {
                c.ask();
                // The menu is answered, and a second one would be seen.
                EXPECT_TRUE(QTest::qWaitFor([&] { return menus > 0; }, 2000));
                // The watch in with_answer ticks every 25 ms, so 100 ms gives it about four
                // chances to find and count another menu.
                QTest::qWait(100);
            });
        EXPECT_EQ(menus, 1);
        EXPECT_EQ(items, QStringList({QString::fromUtf8("Nová variácia\tF5"), QString::fromUtf8("Späť\tCtrl+Z"),
                                      QString::fromUtf8("Znova\tCtrl+Shift+Z"), QString::fromUtf8("Variácie…\tCtrl+G"),
                                      QString::fromUtf8("Ako rastie…\tCtrl+R"),
                                      QString::fromUtf8("Kopírovať obrázok a recept\tCtrl+C"),
                                      QString::fromUtf8("Vložiť recept\tCtrl+V"),
                                      QString::fromUtf8("Otvoriť obrázok…\tCtrl+O"),
                                      QString::fromUtf8("Uložiť obrázok…\tCtrl+S"), "\t",
                                      QString::fromUtf8("Zväčšenie\t"), QString::fromUtf8("Jazyk\t")}));
        // A menu left open would be answered in the next case and counted there.
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    }
}

// One step of a sequence: move the focus if asked, fill the clipboard if asked, then press the
// key. The clipboard comes last and defaults to null, so a plain step is written as {0,
// Qt::Key_Right}.
struct ActionStep {
    int slider;  // 0..3: that slider gets the focus first; -1: the focus stays
    QKeyCombination key;
    const char* clipboard = nullptr;  // put on the clipboard first
};

struct Sequence {
    const char* name;
    std::vector<ActionStep> steps;
};

// GoogleTest finds this by the argument's type and prints the name of a failing case; without it
// the output would be the raw bytes of the struct.
void PrintTo(const Sequence& p, std::ostream* os) { *os << p.name; }

class Sequences : public ActionsTest, public testing::WithParamInterface<Sequence> {};

// Whatever led to a picture, its copied recipe gives it back exactly.
TEST_P(Sequences, CopiedRecipeRendersToTheWindowsPicture) {
    // The order inside a step matters: the focus decides who gets the key, and a paste reads the
    // clipboard at the moment the key is pressed.
    for (const ActionStep& k : GetParam().steps) {
        if (k.slider >= 0) slider(k.slider)->setFocus();
        if (k.clipboard) QGuiApplication::clipboard()->setText(QString::fromUtf8(k.clipboard));
        press(k.key);
    }
    // Replaces any recipe a step pasted, so the text read next is the window's own and not the one
    // put there by the test.
    press(Qt::CTRL | Qt::Key_C);
    const std::string recipe = clipboard_text().toStdString();
    EXPECT_EQ(recipe, write_recipe(form->recipe()));

    QTemporaryDir directory;
    ASSERT_TRUE(directory.isValid());
    const QString png = directory.filePath("recipe.png");
    // The renderer runs as a process of its own and gets nothing but the recipe. The window's
    // random sequence is out of its reach, so equal pixels mean the recipe alone is enough.
    const ProcessResult v = run(ORVENIT_RENDER, {"--recipe", recipe, "-o", png.toStdString()});
    ASSERT_EQ(v.code, 0) << v.err;
    // With no scale given, the renderer's PNG must have one pixel for each of the window's; any
    // other size counts as all pixels differing.
    EXPECT_EQ(differences(QImage(png), form->bitmap()), 0) << recipe;
}

const ActionStep f5{-1, Qt::Key_F5};
const QKeyCombination paste = Qt::CTRL | Qt::Key_V;

// The sequences cover the first picture with no step at all, later ones, and pasted ones that are
// then changed. The count in the last is 2^64 - 1, the largest a 64-bit count holds, so the first
// value F5 draws takes it to 0.
INSTANTIATE_TEST_SUITE_P(
    Actions, Sequences,
    testing::Values(Sequence{"first_picture", {}}, Sequence{"variations", {f5, f5}},
                    Sequence{"steps_and_variations", {{0, Qt::Key_Right}, {3, Qt::Key_End}, f5, {1, Qt::Key_Home}, f5}},
                    Sequence{"pasted_later_picture_then_moved",
                             {{-1, paste, "orv1.v20.l-7.d40.s90.r12345.f0"}, f5, {2, Qt::Key_Left}}},
                    Sequence{"pasted_first_picture_then_moved",
                             {{0, Qt::Key_Right}, {-1, paste, "orv1.v3.l-20.d100.s-140.r0.f1"}, {3, Qt::Key_Right}}},
                    // The count of random values wraps around.
                    Sequence{"pasted_last_count_then_variation",
                             {{-1, paste, "orv1.v28.l20.d100.s180.r18446744073709551615.f0"}, f5}}),
    [](const testing::TestParamInfo<Sequence>& i) { return std::string(i.param.name); });

// "Kopírovať odkaz" of the page copies a link; pasted here it is the picture.
TEST_F(ActionsTest, PastedPageLinkIsItsRecipe) {
    // Written out, this is orv1.v20.l-7.d40.s90.r12345.f0: the four values, the random count, and
    // f0 for a picture that is not the first.
    const Recipe r{{20, -7, 40, 90}, 12345, false};
    // The first link has the recipe right after the #. The second has a query before it, a dot
    // written as %2E and a newline at the end. One of the two is spelled out as std::string
    // because a braced list in a loop needs a single type.
    for (const std::string& link :
         {"https://example.org/orvenit/#" + write_recipe(r),
          std::string("https://example.org/orvenit/?zoom=2#orv1%2Ev20.l-7.d40.s90.r12345.f0\n")}) {
        QGuiApplication::clipboard()->setText(QString::fromStdString(link));
        press(paste);
        EXPECT_EQ(form->recipe(), r) << link;
    }
}

TEST_F(ActionsTest, PastedRecipeSetsSlidersCaptionsAndPictureDrawingOnce) {
    const Recipe r{{20, -7, 40, 90}, 12345, false};
    // Blanks and a newline round the recipe, as a copied line often has, must not count as part of
    // it.
    QGuiApplication::clipboard()->setText(QString::fromStdString("  " + write_recipe(r) + "\n"));
    const int before = redraws;
    press(paste);
    EXPECT_EQ(redraws, before + 1);  // a slider handler would have drawn one more each
    EXPECT_EQ(form->recipe(), r);
    // One snapshot for the three checks below, so the slider widgets, the form's fields and the
    // captions are seen at the same moment.
    const Snapshot s = state();
    EXPECT_EQ(s.positions, std::vector<int>({20, -7, 40, 90}));
    EXPECT_EQ(s.fields, s.positions);
    EXPECT_EQ(s.captions, QStringList({QString::fromUtf8("Výška: 20"), "Linearita: -7",
                                       QString::fromUtf8("Dĺžka linearity: 40"), "Sub-linearita: 90"}));
    // The sliders carry on from the pasted values.
    slider(0)->setFocus();
    // One step to the right from the pasted 20 gives 21, and one more redraw: the paste made the
    // first, this key the second.
    press(Qt::Key_Right);
    EXPECT_EQ(form->vyska, 21);
    EXPECT_EQ(redraws, before + 2);
}

// A clipboard text that must be refused. The message is checked for a part of its wording, so the
// rest of the sentence may change without breaking the case.
struct BadClipboard {
    const char* name;
    std::string text;
    const char* in_message;  // the words of the message that name the fault
};

void PrintTo(const BadClipboard& z, std::ostream* os) { *os << z.name; }

class BadClipboards : public ActionsTest, public testing::WithParamInterface<BadClipboard> {};

TEST_P(BadClipboards, AreRefusedInAnErrorBoxAndChangeNothing) {
    const BadClipboard& z = GetParam();
    QGuiApplication::clipboard()->setText(QString::fromStdString(z.text));
    // Taken after the clipboard is filled and before the paste. As it holds the redraws and the
    // random count, a refusal that redraws or draws a random value fails too.
    const Snapshot before = state();
    const ErrorBox box = error_box([&] { press(paste); });
    // Exactly one box: none would be a silent refusal, two would make the user dismiss the same
    // fault twice.
    EXPECT_EQ(box.how_many, 1);
    EXPECT_EQ(box.title, "Orvenit");
    EXPECT_TRUE(box.text.contains(QString::fromUtf8(z.in_message))) << box.text.toStdString();
    EXPECT_EQ(box.format, Qt::PlainText);  // pasted markup is shown, never rendered
    EXPECT_TRUE(state() == before);
}

INSTANTIATE_TEST_SUITE_P(
    Actions, BadClipboards,
    testing::Values(
        BadClipboard{"empty", "", "V schránke nie je text s receptom"},
        BadClipboard{"only_whitespace", " \n\t ", "V schránke nie je text s receptom"},
        BadClipboard{"prose", "hello", "'hello' sa nezačína na orv1"},
        BadClipboard{"height_out_of_range", "orv1.v29.l5.d2.s0.r0.f1", "Výška od 1 do 28, nie 'v29'"},
        BadClipboard{"newer_format", "orv2.v10.l5.d2.s0.r0.f1", "je vo formáte 'orv2'"},
        BadClipboard{"two_recipes", "orv1.v10.l5.d2.s0.r0.f1 orv1.v11.l5.d2.s0.r0.f1", "polí oddelených bodkou: 13"},
        BadClipboard{"markup", "<b>orv1</b>", "'<b>orv1</b>'"},
        // Control characters a terminal or a reader would obey are shown escaped.
        // A recipe is ASCII: any other character, a control a terminal
        // or a reader would obey included, is shown as its code point.
        BadClipboard{"terminal_controls", "orv1\u009b2J\u2028\u0085x", "'orv1<U+009B>2J<U+2028><U+0085>x'"},
        // And those that would turn the rest of the sentence around.
        BadClipboard{"reordering", "\u202eorv1.v10", "'<U+202E>orv1.v10' sa nezačína na orv1"},
        // A look-alike reads as what it is.
        BadClipboard{"cyrillic_o", "\u043erv1.v10.l5.d2.s0.r0.f1", "'<U+043E>rv1.v10.l5.d2.s0.r0.f1' sa nezačína"},
        BadClipboard{"minus_sign", "orv1.v10.l\u22127.d2.s0.r0.f1", "od -20 do 20, nie 'l<U+2212>7'."},
        BadClipboard{"a_whole_page", std::string(5000, 'x'), "má 5000 znakov"}),
    [](const testing::TestParamInfo<BadClipboard>& i) { return std::string(i.param.name); });

// Bytes that are not UTF-8 are shown as the bytes, as the renderer shows
// them, never as stand-ins.
TEST_F(ActionsTest, BytesThatAreNotUtf8AreShownAsBytes) {
    // Not deleted here: the clipboard takes ownership in setMimeData.
    auto* content = new QMimeData;
    // Set as raw data because a QString cannot hold malformed bytes; setText would have replaced
    // them before the window saw them.
    content->setData(QStringLiteral("text/plain"), QByteArray("orv1.v10.l5.d2.s0.r0.f\xff\xfe"));
    QGuiApplication::clipboard()->setMimeData(content);
    const ErrorBox box = error_box([&] { press(paste); });
    EXPECT_EQ(box.how_many, 1);
    // The doubled backslashes make this the visible text \xff\xfe, eight characters, and not the
    // two bytes.
    EXPECT_TRUE(box.text.contains(QString::fromUtf8("nie 'f\\xff\\xfe'."))) << box.text.toStdString();
    // U+FFFD is what a decoder puts in place of a bad byte, and it would hide which byte it was.
    EXPECT_FALSE(box.text.contains(QChar(0xFFFD))) << box.text.toStdString();
}

// The recipe is read from either plain-text format a program may offer, and
// from no other.
struct ClipboardFormat {
    const char* name;
    const char* format;
    bool pasted;
};

void PrintTo(const ClipboardFormat& c, std::ostream* os) { *os << c.name; }

class ClipboardFormats : public ActionsTest, public testing::WithParamInterface<ClipboardFormat> {};

TEST_P(ClipboardFormats, GiveTheRecipeOnlyAsPlainText) {
    const ClipboardFormat& c = GetParam();
    // Values other than those a window starts with would be hard to reach by accident, so an equal
    // recipe afterwards shows that the paste took place.
    const Recipe r{{3, -20, 100, -140}, 0, true};
    auto* content = new QMimeData;
    // The bytes are the same valid recipe in each case and just the format's name differs, so a
    // refusal can come from nothing but the format.
    content->setData(QString::fromUtf8(c.format), QByteArray::fromStdString(write_recipe(r)));
    QGuiApplication::clipboard()->setMimeData(content);
    const Snapshot before = state();
    const ErrorBox box = error_box([&] { press(paste); });
    // With a plain-text format no box may appear and the recipe is taken; with another the message
    // is the same as for an empty clipboard, and the window stays as it was.
    if (c.pasted) {
        EXPECT_EQ(box.how_many, 0);
        EXPECT_EQ(form->recipe(), r);
    } else {
        EXPECT_EQ(box.how_many, 1);
        EXPECT_TRUE(box.text.contains(QString::fromUtf8("V schránke nie je text s receptom")))
            << box.text.toStdString();
        EXPECT_TRUE(state() == before);
    }
}

INSTANTIATE_TEST_SUITE_P(Actions, ClipboardFormats,
                         testing::Values(ClipboardFormat{"plain", "text/plain", true},
                                         ClipboardFormat{"plain_utf8", "text/plain;charset=utf-8", true},
                                         ClipboardFormat{"html", "text/html", false},
                                         ClipboardFormat{"png", "image/png", false}),
                         [](const testing::TestParamInfo<ClipboardFormat>& i) { return std::string(i.param.name); });

TEST_F(ActionsTest, SavesAMagnifiedPngAndAnSvgOfThePicture) {
    press(Qt::Key_F5);
    QTemporaryDir directory;
    ASSERT_TRUE(directory.isValid());
    // The number is the magnification. At 2, the file's pixel (7, 3) must equal the picture's
    // pixel (3, 1), which is how differences divides the coordinates.
    form->save_picture(directory.filePath("picture.png"), 2);
    EXPECT_EQ(differences(QImage(directory.filePath("picture.png")), form->bitmap(), 2), 0);

    // A magnification of 0 asks for the SVG, which has no pixels to magnify.
    form->save_picture(directory.filePath("picture.svg"), 0);
    QFile svg(directory.filePath("picture.svg"));
    ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&svg);
    QString title;
    // readNext ends at the end of the document or at the first error, and atEnd is true for both,
    // so the error has to be asked for after the loop.
    while (xml.readNext() != QXmlStreamReader::Invalid && !xml.atEnd())
        if (xml.isStartElement() && xml.name() == QStringLiteral("title")) title = xml.readElementText();
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_EQ(title.toStdString(), write_recipe(form->recipe()));
}

// Whatever the window writes carries the picture's recipe, and its PNGs are
// the renderer's bytes for that recipe: one writer for all of them.
TEST_F(ActionsTest, SavedAndCopiedPicturesCarryTheirRecipe) {
    press(Qt::Key_Right);
    press(Qt::Key_F5);
    press(Qt::CTRL | Qt::Key_C);
    const std::string recipe = write_recipe(form->recipe());
    QTemporaryDir directory;
    ASSERT_TRUE(directory.isValid());
    // The PNG's bytes as they were offered. Asking the clipboard for an image would decode them,
    // and neither the recipe nor the exact bytes could be checked.
    const QByteArray copied = QGuiApplication::clipboard()->mimeData()->data(QStringLiteral("image/png"));
    QFile copy_file(directory.filePath("copied.png"));
    ASSERT_TRUE(copy_file.open(QIODevice::WriteOnly));
    copy_file.write(copied);
    // Closed before it is read by name below, so that nothing still waits in the file's buffer.
    copy_file.close();
    const struct {
        const char* what;
        QString path;
        int magnification;  // 0: SVG
    } cases[] = {
        {"Ctrl+C", directory.filePath("copied.png"), 1}, {"PNG x1", directory.filePath("a.png"), 1},
        {"PNG x2", directory.filePath("b.png"), 2},      {"PNG x8", directory.filePath("c.png"), 8},
        {"SVG", directory.filePath("d.svg"), 0},
    };
    // Each turn checks one file twice: the recipe read back from it must be the window's, and its
    // bytes must be those the renderer writes for that recipe.
    for (const auto& z : cases) {
        if (std::string(z.what) != "Ctrl+C") form->save_picture(z.path, z.magnification);
        const std::string path = QFile::encodeName(z.path).toStdString();
        const RecipeInFile carried = read_recipe_from_file(path);
        // An assertion that ends the test, since the next line takes the recipe out of the
        // optional.
        ASSERT_TRUE(carried.carried) << z.what << ": " << english_message(carried, path);
        EXPECT_EQ(write_carried_line(*carried.carried), recipe) << z.what;
        // The renderer is given no format but the ending of the name. The PNG cases share one
        // expected file, written anew in each turn before it is compared.
        const std::string expected = QFile::encodeName(directory.filePath("expected")).toStdString() +
                                     (z.magnification ? ".png" : ".svg");
        std::vector<std::string> args = {"--recipe", recipe, "-o", expected};
        if (z.magnification) args.insert(args.end(), {"--scale", std::to_string(z.magnification)});
        ASSERT_EQ(run(ORVENIT_RENDER, args).code, 0) << z.what;
        QFile written(z.path), rendered(QString::fromStdString(expected));
        ASSERT_TRUE(written.open(QIODevice::ReadOnly) && rendered.open(QIODevice::ReadOnly)) << z.what;
        // Compared inside EXPECT_TRUE so that a failure prints the case and not two whole files.
        EXPECT_TRUE(written.readAll() == rendered.readAll()) << z.what << ": not the renderer's bytes";
    }
}

TEST_F(ActionsTest, FailedSaveNamesThePathAndTheReasonAndLeavesNothing) {
    QTemporaryDir directory;
    ASSERT_TRUE(directory.isValid());
    // The folder in the middle of the path does not exist, so the save cannot start.
    const QString path = directory.filePath("missing/picture.png");
    const ErrorBox box = error_box([&] { form->run_handler([&] { form->save_picture(path, 1); }); });
    EXPECT_EQ(box.how_many, 1);
    EXPECT_TRUE(box.text.contains("'" + path + "'")) << box.text.toStdString();
    EXPECT_TRUE(box.text.contains("No such file or directory")) << box.text.toStdString();
    // The missing folder must not have been made on the way either.
    EXPECT_TRUE(QDir(directory.path()).isEmpty());
}

// What is typed and chosen in the save dialog, and the one file that must come out of it. The case
// of a typed extension is kept in the name.
struct Saving {
    const char* filter;
    const char* name_edit;  // as typed
    const char* file;       // what appears
    int magnification;      // 0 for SVG
};

void PrintTo(const Saving& u, std::ostream* os) { *os << u.filter; }

class Saves : public ActionsTest, public testing::WithParamInterface<Saving> {};

// The save dialog speaks Slovak like the window, and its columns take what
// their Slovak titles need.
TEST_F(ActionsTest, SaveDialogSpeaksSlovak) {
    QStringList buttons, labels;
    bool stretched = false;
    with_answer(
        [&](QWidget* window) {
            auto* dialog = qobject_cast<QFileDialog*>(window);
            if (!dialog) return;
            // Searched inside the button box, so that the dialog's other buttons do not join the
            // list.
            for (const QPushButton* b : dialog->findChild<QDialogButtonBox*>()->findChildren<QPushButton*>())
                buttons << b->text();
            // These are the object names Qt gives the parts of its own dialog. A desktop's native
            // dialog has no such children, so finding them relies on Qt's dialog being the one
            // shown.
            for (const char* name : {"lookInLabel", "fileNameLabel", "fileTypeLabel"})
                labels << dialog->findChild<QLabel*>(QString::fromLatin1(name))->text();
            const QHeaderView* header = dialog->findChild<QTreeView*>(QStringLiteral("treeView"))->header();
            stretched = header->sectionResizeMode(0) == QHeaderView::Stretch &&
                        header->sectionResizeMode(1) == QHeaderView::ResizeToContents;
            static_cast<QDialog*>(dialog)->reject();
        },
        [&] { press(Qt::CTRL | Qt::Key_S); });
    // The order of the buttons depends on the platform's layout, so they are sorted before the
    // comparison; the & puts the save button first.
    buttons.sort();
    EXPECT_EQ(buttons, QStringList({QString::fromUtf8("&Uložiť"), QString::fromUtf8("Zrušiť")}));
    EXPECT_TRUE(stretched);
    // The labels' words come from Qt's translation file, so without it just this last check is
    // skipped; the buttons and the columns have been checked by now.
    if (!QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + "/qtbase_sk.qm"))
        GTEST_SKIP() << "Qt's Slovak translations are not installed (qt6-translations-l10n)";
    EXPECT_EQ(labels, QStringList({QString::fromUtf8("Hľadať v:"), QString::fromUtf8("&Názov súboru:"),
                                   QString::fromUtf8("Súbory typu:")}));
}

TEST_P(Saves, SaveDialogWritesTheChosenFormatAddingTheExtension) {
    const Saving& u = GetParam();
    QTemporaryDir directory;
    ASSERT_TRUE(directory.isValid());
    // The answer returns quietly for a window that is no file dialog. Without this flag a dialog
    // that never came up would show later as a puzzling missing file.
    bool dialog_seen = false;
    with_answer(
        [&](QWidget* window) {
            auto* dialog = qobject_cast<QFileDialog*>(window);
            if (!dialog) return;
            dialog_seen = true;
            dialog->setDirectory(directory.path());
            dialog->selectNameFilter(QString::fromUtf8(u.filter));
            // Typed, as a user does: selectFile leaves a focused name field alone.
            auto* name_edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            // A failure here leaves just the answer, with the dialog still open; the watch in
            // with_answer then rejects it after 200 ticks of 25 ms, 5 s.
            ASSERT_NE(name_edit, nullptr);
            name_edit->setText(QString::fromUtf8(u.name_edit));
            // accept is protected in QFileDialog and public in QDialog, hence the cast. It is
            // virtual, so the file dialog's own version still runs.
            static_cast<QDialog*>(dialog)->accept();  // as the Save button does
        },
        [&] { press(Qt::CTRL | Qt::Key_S); });
    ASSERT_TRUE(dialog_seen);
    // The whole listing is compared, so a wrong extension, a doubled one or a second file left
    // beside the picture fails as well.
    EXPECT_EQ(QDir(directory.path()).entryList(QDir::Files).join(' ').toStdString(), u.file);
    QFile file(directory.filePath(u.file));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    if (u.magnification) {
        const QImage image = QImage::fromData(bytes, "PNG");
        EXPECT_EQ(differences(image, form->bitmap(), u.magnification), 0);
        // The renderer's layout: the picture's colours as the palette, two
        // bits a pixel for the four of a window with black text, four bits
        // when the text has a colour of its own.
        const PngLayout layout = png_layout(
            {reinterpret_cast<const unsigned char*>(bytes.constData()), std::size_t(bytes.size())});
        // Colour type 3 is PNG's indexed colour, where a pixel is a number into the palette.
        EXPECT_EQ(layout.color_type, 3);
        EXPECT_EQ(layout.palette, form->colors());
        // Two bits can number 4 colours, so a fifth needs the next depth PNG allows, 4 bits.
        EXPECT_EQ(layout.bit_depth, form->colors().size() <= 4 ? 2 : 4);
        EXPECT_EQ(image.colorCount(), int(form->colors().size()));
    } else EXPECT_TRUE(bytes.startsWith("<?xml")) << bytes.left(40).toStdString();
}

// The typed extension decides the format and the filter the magnification, where it has one:
// zahrada.Png under PNG ×4 is magnified 4 times, while zahrada.png under the SVG filter is written
// at 1. With no extension typed, the filter decides both.
INSTANTIATE_TEST_SUITE_P(Actions, Saves,
                         testing::Values(Saving{"SVG (*.svg)", "zahrada", "zahrada.svg", 0},
                                         Saving{"PNG ×4 (*.png)", "zahrada", "zahrada.png", 4},
                                         Saving{"PNG ×1 (*.png)", "zahrada.PNG", "zahrada.PNG", 1},
                                         // A typed extension chooses the format whatever the filter.
                                         Saving{"PNG ×1 (*.png)", "plants.svg", "plants.svg", 0},
                                         Saving{"SVG (*.svg)", "zahrada.png", "zahrada.png", 1},
                                         Saving{"PNG ×4 (*.png)", "zahrada.Png", "zahrada.Png", 4}));

// At 192 dpi Qt's own dialog was cramped ("Hľadať v: /…g", one column): it
// takes the form's font and grows with the form.
TEST_F(ActionsTest, SaveDialogGrowsWithTheDensity) {
    // A second window at its own density beside the fixture's, so the two fonts can be compared
    // within one test.
    TForm1 dense(nullptr, 192);
    QFont font;
    QSize size;
    with_answer(
        [&](QWidget* window) {
            auto* dialog = qobject_cast<QFileDialog*>(window);
            if (!dialog) return;
            font = dialog->font();
            size = dialog->size();
            static_cast<QDialog*>(dialog)->reject();
        },
        [&] { dense.save_picture(); });
    EXPECT_EQ(font.pixelSize(), dense.font().pixelSize());
    EXPECT_GT(font.pixelSize(), form->font().pixelSize());
    // The window's own scale turns 600 and 400 into its pixels. They are lower limits, as the
    // dialog may come out larger.
    EXPECT_GE(size.width(), dense.scale()(600));
    EXPECT_GE(size.height(), dense.scale()(400));
}

// The first time the dialog opens in the user's pictures folder (XDG's
// PICTURES) with the first format; after a save, in that save's folder with
// its format, and back in the pictures folder once that folder is gone. In
// the form's font, and as large as the density makes the form.
TEST_F(ActionsTest, SaveDialogOpensInThePicturesFolderThenInTheLastOne) {
    // The dialog remembers the last choice, so the test clears it before the first opening, and
    // again at the end so that its own choice does not reach a later test.
    forget_magnification();
    QTemporaryDir home, elsewhere;
    ASSERT_TRUE(home.isValid() && elsewhere.isValid());
    const QString pictures = home.filePath(QString::fromUtf8("Obrázky"));
    ASSERT_TRUE(QDir().mkpath(pictures));
    // Where XDG's user folders are named, for this test alone.
    const QByteArray config_home = qgetenv("XDG_CONFIG_HOME"), old_home = qgetenv("HOME");
    // The file in which XDG names the user's folders; Qt reads it from the configuration folder to
    // find the pictures folder.
    QFile dirs(QString::fromLocal8Bit(config_home) + "/user-dirs.dirs");
    ASSERT_TRUE(dirs.open(QIODevice::WriteOnly));
    // $HOME is filled in from the environment, which is why HOME is changed below. The bytes c3 a1
    // are á in UTF-8, so the line names the folder made above.
    dirs.write("XDG_PICTURES_DIR=\"$HOME/Obr\xc3\xa1zky\"\n");
    dirs.close();
    qputenv("HOME", QFile::encodeName(home.path()));
    struct Seen {
        QString folder, filter, name;
        QFont font;
        QSize size;
    };
    // Opens the dialog once and returns how it looked before anything was changed in it. With a
    // name it then saves into elsewhere; with null it just looks and cancels, and the filter is
    // not used.
    const auto open_dialog = [&](const char* save_as, const char* filter) {
        Seen seen;
        with_answer(
            [&](QWidget* window) {
                auto* dialog = qobject_cast<QFileDialog*>(window);
                if (!dialog) return;
                // Read before the folder, filter and name are set below; otherwise the test would
                // see its own input.
                seen = {dialog->directory().absolutePath(), dialog->selectedNameFilter(),
                        dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text(), dialog->font(),
                        dialog->size()};
                if (!save_as) return static_cast<QDialog*>(dialog)->reject();
                dialog->setDirectory(elsewhere.path());
                dialog->selectNameFilter(QString::fromUtf8(filter));
                dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(QString::fromUtf8(save_as));
                static_cast<QDialog*>(dialog)->accept();
            },
            [&] { form->save_picture(); });
        return seen;
    };
    // This call also saves zahrada.svg, but the checks that follow are on the dialog as it first
    // came up.
    const Seen first = open_dialog("zahrada", "SVG (*.svg)");
    EXPECT_EQ(first.folder, QDir(pictures).absolutePath());
    EXPECT_EQ(first.filter, QString::fromUtf8("PNG ×1 (*.png)"));
    EXPECT_EQ(first.name, QStringLiteral("rastliny.png"));
    EXPECT_EQ(first.font, form->font());
    EXPECT_GE(first.size.width(), form->scale()(600));
    EXPECT_GE(first.size.height(), form->scale()(400));
    // The next opening is expected to follow this save, so there is no point in going on without
    // it.
    ASSERT_TRUE(QFile::exists(elsewhere.filePath("zahrada.svg")));
    // Cancelled, so the save before it is still the last one when the dialog is opened again
    // below.
    const Seen again = open_dialog(nullptr, nullptr);
    EXPECT_EQ(again.folder, QDir(elsewhere.path()).absolutePath());
    EXPECT_EQ(again.filter, QStringLiteral("SVG (*.svg)"));
    // The suggested name takes the extension of the remembered format: .png at first, .svg after
    // the SVG was saved.
    EXPECT_EQ(again.name, QStringLiteral("rastliny.svg"));
    // Deletes the folder of the last save, which the dialog would otherwise open in.
    elsewhere.remove();
    EXPECT_EQ(open_dialog(nullptr, nullptr).folder, QDir(pictures).absolutePath());
    // The environment is shared by the whole test program, so HOME is put back, and the folder
    // file is removed below.
    qputenv("HOME", old_home);
    QFile::remove(dirs.fileName());
    forget_magnification();
}

// The user types a name that does not exist, zahrada, but the added extension makes it
// zahrada.svg, which does. The question must be asked about the name that will really be written.
TEST_F(ActionsTest, SaveDialogAsksBeforeReplacingTheFileTheAddedExtensionNames) {
    QTemporaryDir directory;
    ASSERT_TRUE(directory.isValid());
    QFile old(directory.filePath("zahrada.svg"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("stary");
    old.close();
    // Tells the dialog's first appearance from its second. The first is filled in and accepted,
    // which brings up the question; the answer is No, so the dialog stays open, is found again and
    // is rejected.
    bool filled = false;
    QString question;
    with_answer(
        [&](QWidget* window) {
            // The question opens while the answer to the dialog is still inside accept.
            // with_answer allows for that, so this same function is called again for the box.
            if (auto* box = qobject_cast<QMessageBox*>(window)) {
                question = box->text();
                box->button(QMessageBox::No)->click();
            } else if (auto* dialog = qobject_cast<QFileDialog*>(window); dialog && !filled) {
                filled = true;
                dialog->setDirectory(directory.path());
                dialog->selectNameFilter(QStringLiteral("SVG (*.svg)"));
                dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(QStringLiteral("zahrada"));
                static_cast<QDialog*>(dialog)->accept();
            } else if (dialog) {
                dialog->reject();  // asked and told no: the user gives up
            }
        },
        [&] { press(Qt::CTRL | Qt::Key_S); });
    EXPECT_TRUE(question.contains("zahrada.svg")) << question.toStdString();
    // Opened anew by the same object, which was closed after writing, so the bytes come from the
    // disk.
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), "stary");
    EXPECT_EQ(QDir(directory.path()).entryList(QDir::Files).join(' ').toStdString(), "zahrada.svg");
}

// A slider has to give its name and its value, the picture its name and, after each drawing, a
// description that holds the recipe.
TEST_F(ActionsTest, SlidersAndThePictureSpeakToScreenReaders) {
    const char* names[] = {"Výška", "Linearita", "Dĺžka linearity", "Sub-linearita"};
    for (int p = 0; p < 4; ++p) {
        slider(p)->setFocus();
        // Home takes the slider to its lowest value, so what the screen reader is told can be
        // compared with the parameter's minimum whatever the slider stood at before.
        press(Qt::Key_Home);
        // The interface belongs to Qt's own cache and is not deleted here.
        QAccessibleInterface* interface = QAccessible::queryAccessibleInterface(slider(p));
        ASSERT_NE(interface, nullptr);
        EXPECT_EQ(interface->text(QAccessible::Name), QString::fromUtf8(names[p]));
        ASSERT_NE(interface->valueInterface(), nullptr);
        EXPECT_EQ(interface->valueInterface()->currentValue().toInt(), int(parameters[std::size_t(p)].min));
    }
    QAccessibleInterface* obraz = QAccessible::queryAccessibleInterface(form->obraz);
    ASSERT_NE(obraz, nullptr);
    EXPECT_EQ(obraz->text(QAccessible::Name), QString::fromUtf8("Obrázok rastlín"));
    // Told after every picture, whatever drew it.
    for (const QKeyCombination k : {QKeyCombination(Qt::Key_F5), QKeyCombination(Qt::Key_End)}) {
        press(k);
        // Asked for again after each key; a text kept from the first round would hold the earlier
        // recipe.
        const QString caption = obraz->text(QAccessible::Description);
        EXPECT_TRUE(caption.contains(QString::fromStdString(write_recipe(form->recipe())))) << caption.toStdString();
    }
}
