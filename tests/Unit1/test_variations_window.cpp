// The Qt window's grid of variations: opened by Ctrl+G or the picture's menu,
// a variation picked by its number key, the arrows and Enter, or a click,
// compared with the renderer's --again pictures and --variations sheet.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Unit1/qt/Unit1.h"
#include "Unit1/qt/variations_dialog.h"
#include "picture/picture_font.h"
#include "picture/recipe.h"
#include "platform_qt/bitmap_image.h"
#include "tests/image_file.h"
#include "tests/process.h"
#include "tests/Unit1/window_fixture.h"

using namespace orvenit;

namespace {

class VariationsWindow : public WindowTest {
protected:
    QTemporaryDir directory;

    void SetUp() override {
        WindowTest::SetUp();
        ASSERT_TRUE(directory.isValid());
        show();
    }

    void press(QKeyCombination k, QWidget* to = nullptr) {
        QWidget* focus = to ? to : QApplication::focusWidget();
        QTest::keyClick(focus ? focus : form.get(), k.key(), k.keyboardModifiers());
    }

    // The grid Ctrl+G opened, or null.
    VariationsDialog* grid() {
        for (int i = 0; i < 100; ++i) {
            if (auto* d = qobject_cast<VariationsDialog*>(QApplication::activeModalWidget()))
                if (d->isVisible() && QTest::qWaitForWindowActive(d)) return d;
            QTest::qWait(10);
        }
        return nullptr;
    }
    void wait_until_closed(VariationsDialog* d) {
        QPointer<VariationsDialog> watched(d);
        for (int i = 0; i < 100 && watched && watched->isVisible(); ++i) QTest::qWait(10);
        ASSERT_FALSE(watched && watched->isVisible());
    }

    // The renderer's picture and recipe after these options.
    struct Rendered {
        platform::Bitmap picture{256, 256};
        std::string recipe;
    };
    Rendered render(std::vector<std::string> args) {
        const std::string png = directory.filePath("rendered.png").toStdString();
        args.insert(args.end(), {"-o", png, "--print-recipe"});
        const ProcessResult v = run(ORVENIT_RENDER, args);
        EXPECT_EQ(v.code, 0) << v.err;
        Rendered r;
        r.picture = read_png(png);
        r.recipe = v.out.substr(0, v.out.find('\n'));
        return r;
    }
    static std::vector<std::string> agains(int n) { return std::vector<std::string>(std::size_t(n), "--again"); }

    // Everything that picking nothing must leave as it was.
    struct State {
        Recipe recipe;
        std::uint64_t count;
        int redraws;
        std::vector<int> positions;
        bool operator==(const State&) const = default;
    };
    State state() const {
        State s{form->recipe(), program_random_source().count(), redraws, {}};
        for (auto* slider : {form->vyska_p, form->linearita_p, form->dlzka_p, form->sub_p})
            s.positions.push_back(slider->value());
        return s;
    }
};

struct Pick {
    const char* name;
    int presses_before;  // F5 before the grid is opened
    int more;            // presses of "Ďalšie"
    std::function<void(VariationsDialog*)> pick;
    int variation;  // the variation picked, counted from the grid's picture
    // Or, where the grid's columns decide it, the variation in so many columns.
    std::function<int(int columns)> in_columns = {};
};

void PrintTo(const Pick& p, std::ostream* os) { *os << p.name; }

class Picks : public VariationsWindow, public testing::WithParamInterface<Pick> {};

platform::Bitmap as_bitmap(const QImage& image) {
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    platform::Bitmap b(rgb.width(), rgb.height());
    for (int y = 0; y < rgb.height(); ++y)
        for (int x = 0; x < rgb.width(); ++x) b.set_pixel(x, y, rgb.pixel(x, y));
    return b;
}

// A key to whichever of the grid's controls has its focus.
void key(VariationsDialog* d, QKeyCombination k) {
    QTest::keyClick(d->focusWidget() ? d->focusWidget() : d, k.key(), k.keyboardModifiers());
}

}  // namespace

// Whichever way a cell is picked, the window shows exactly the renderer's
// picture of that many --again after the grid's picture, drawn once, with the
// sequence where those presses of F5 would leave it.
TEST_P(Picks, ThePickedVariationIsTheRenderersPicture) {
    const Pick& p = GetParam();
    for (int i = 0; i < p.presses_before; ++i) press(Qt::Key_F5);
    form->dlzka_p->setFocus();
    press(Qt::CTRL | Qt::Key_G);
    VariationsDialog* d = grid();
    ASSERT_NE(d, nullptr);
    for (int i = 0; i < p.more; ++i) QTest::mouseClick(d->more_button(), Qt::LeftButton);
    const int before = redraws;
    const std::optional<Recipe> opened_on = form->history().current();
    const std::size_t steps = form->history().steps();
    const int variation = p.in_columns ? p.in_columns(d->shape().columns) : p.variation;
    p.pick(d);
    wait_until_closed(d);
    EXPECT_EQ(redraws, before + 1);
    EXPECT_EQ(form->history().steps(), steps + 1);
    const Rendered expected = render(agains(p.presses_before + variation));
    EXPECT_EQ(write_recipe(form->recipe()), expected.recipe);
    EXPECT_TRUE(form->bitmap() == expected.picture);
    // The sequence stands where the presses of F5 leave it: one more gives the next.
    press(Qt::Key_F5);
    EXPECT_TRUE(form->bitmap() == render(agains(p.presses_before + variation + 1)).picture);
    // Two undos: the chosen variation, then the picture the grid was opened on.
    press(Qt::CTRL | Qt::Key_Z);
    EXPECT_EQ(write_recipe(form->recipe()), expected.recipe);
    press(Qt::CTRL | Qt::Key_Z);
    EXPECT_EQ(form->recipe(), opened_on);
    EXPECT_TRUE(form->bitmap() == render(agains(p.presses_before)).picture);
}

INSTANTIATE_TEST_SUITE_P(
    Variations, Picks,
    testing::Values(Pick{"number_key", 0, 0, [](VariationsDialog* d) { key(d, Qt::Key_3); }, 3},
                    Pick{"arrows_and_enter", 2, 0,
                         [](VariationsDialog* d) {
                             for (auto k : {Qt::Key_Right, Qt::Key_Right, Qt::Key_Right, Qt::Key_Down, Qt::Key_Left})
                                 key(d, k);  // stops at the right edge: cell 5 of 9 in three columns
                             key(d, Qt::Key_Return);
                         },
                         0,
                         // Right three times, or to the last column; a row down; one left.
                         [](int columns) { return std::min(3, columns - 1) + columns - 1 + 1; }},
                    Pick{"end_and_space", 0, 0,
                         [](VariationsDialog* d) {
                             key(d, Qt::Key_End);
                             key(d, Qt::Key_Space);
                         },
                         9},
                    Pick{"click_after_more", 1, 2,
                         [](VariationsDialog* d) { QTest::mouseClick(d->cell(7), Qt::LeftButton); }, 18 + 8},
                    Pick{"number_key_after_more", 0, 1, [](VariationsDialog* d) { key(d, Qt::Key_1); }, 10},
                    // Tab to "Ďalšie" and Enter there, then Shift+Tab back to the last cell.
                    Pick{"enter_on_more", 0, 0,
                         [](VariationsDialog* d) {
                             key(d, Qt::Key_End);
                             key(d, Qt::Key_Tab);
                             key(d, Qt::Key_Return);
                             key(d, Qt::SHIFT | Qt::Key_Backtab);
                             key(d, Qt::Key_Return);
                         },
                         18}),
    [](const testing::TestParamInfo<Pick>& i) { return std::string(i.param.name); });

// Escape, closing the dialog and "Ďalšie" leave the window's picture, its
// sliders and the random sequence exactly as they were.
TEST_F(VariationsWindow, EscapeOrClosingChangesNothing) {
    press(Qt::Key_Right);
    press(Qt::Key_F5);
    for (const bool escape : {true, false}) {
        const State before = state();
        press(Qt::CTRL | Qt::Key_G);
        VariationsDialog* d = grid();
        ASSERT_NE(d, nullptr);
        QTest::mouseClick(d->more_button(), Qt::LeftButton);
        if (escape) key(d, Qt::Key_Escape);
        else d->close();
        wait_until_closed(d);
        EXPECT_EQ(state(), before) << (escape ? "Escape" : "closed");
        EXPECT_EQ(form->history().steps(), 2u);  // Right and F5: the grid is no step
    }
    // And the next F5 is the variation it would have been.
    press(Qt::Key_F5);
    EXPECT_TRUE(form->bitmap() == render({"--move", "vyska=11", "--again", "--again"}).picture);
}

// The cells show the renderer's --variations sheet pixel for pixel, and a
// screen reader hears each as a button "Variácia k".
TEST_F(VariationsWindow, CellsShowTheRenderersSheetAndAreNamed) {
    press(Qt::Key_F5);
    press(Qt::CTRL | Qt::Key_G);
    VariationsDialog* d = grid();
    ASSERT_NE(d, nullptr);
    const int m = d->magnification();
    ASSERT_GE(m, 1);
    const std::string sheet_file = directory.filePath("sheet.png").toStdString();
    for (int page = 0; page < 2; ++page) {
        if (page == 1) QTest::mouseClick(d->more_button(), Qt::LeftButton);
        std::vector<std::string> args = agains(1 + 9 * page);
        args.insert(args.end(), {"--variations", "9", "--columns", "3", "-o", sheet_file});
        ASSERT_EQ(run(ORVENIT_RENDER, args).code, 0);
        const platform::Bitmap sheet = read_png(sheet_file);
        for (int i = 0; i < form::grid_cells; ++i) {
            VariationCell* cell = d->cell(i);
            const int k = 9 * page + i + 1;
            EXPECT_EQ(cell->accessibleName().toStdString(), "Variácia " + std::to_string(k));
            EXPECT_EQ(QAccessible::queryAccessibleInterface(cell)->role(), QAccessible::Button);
            const QImage shown =
                cell->grab(QRect(VariationCell::inset, VariationCell::inset, 256 * m, 256 * m)).toImage();
            const platform::Bitmap expected = magnify(
                crop(sheet, 8 + (i % 3) * 264, 8 + (i / 3) * (256 + 13 + 16), 256, 256), m);
            EXPECT_TRUE(expected == as_bitmap(shown)) << "cell " << i;
        }
    }
    d->reject();
}

// The grid lies within the screen's room, centred on the window as far as
// the room allows, its buttons in view, every cell reachable (scrolled into
// view when it takes the focus); "Zavrieť" closes it and changes nothing.
TEST_F(VariationsWindow, TheGridFitsTheScreenCentredOnTheWindow) {
    const State before = state();
    press(Qt::CTRL | Qt::Key_G);
    VariationsDialog* d = grid();
    ASSERT_NE(d, nullptr);
    const QRect room = d->screen()->availableGeometry();
    EXPECT_TRUE(room.contains(d->frameGeometry())) << d->frameGeometry().width() << "x" << d->frameGeometry().height();
    const QRect outer = d->frameGeometry();
    const QPoint centred = form->frameGeometry().center() - QPoint(outer.width() / 2, outer.height() / 2);
    const QPoint expected(
        std::clamp(centred.x(), room.left(), std::max(room.left(), room.right() + 1 - outer.width())),
        std::clamp(centred.y(), room.top(), std::max(room.top(), room.bottom() + 1 - outer.height())));
    EXPECT_LE((outer.topLeft() - expected).manhattanLength(), 2);
    for (QPushButton* b : {d->more_button(), d->close_button()}) {
        EXPECT_TRUE(b->isVisible());
        EXPECT_TRUE(d->rect().contains(QRect(b->mapTo(d, QPoint(0, 0)), b->size()))) << b->text().toStdString();
    }
    EXPECT_EQ(d->close_button()->text(), QString::fromUtf8("Zavrieť"));
    const form::GridShape shape = d->shape();
    EXPECT_EQ(shape.rows, (form::grid_cells + shape.columns - 1) / shape.columns);
    // The last cell, once it has the focus, shows whole inside the dialog.
    key(d, Qt::Key_End);
    QApplication::processEvents();
    VariationCell* last = d->cell(form::grid_cells - 1);
    EXPECT_TRUE(d->rect().contains(QRect(last->mapTo(d, QPoint(0, 0)), last->size())));
    QTest::mouseClick(d->close_button(), Qt::LeftButton);
    wait_until_closed(d);
    EXPECT_EQ(state(), before);
}

// A sheet of variations, opened, shows the picture it was made from and its
// grid over it: the same nine to pick from again; the picture opened is the
// one step before the pick.
TEST_F(VariationsWindow, OpeningASheetOfVariationsShowsItsGrid) {
    const Recipe made_from = *parse_recipe("orv1.v20.l-7.d40.s90.r12345.f0").recipe;
    const QString sheet = directory.filePath("sheet.png");
    ASSERT_EQ(
        run(ORVENIT_RENDER, {"--recipe", write_recipe(made_from), "--variations", "9", "-o", sheet.toStdString()}).code,
        0);
    form->open_picture(sheet);
    EXPECT_EQ(form->recipe(), made_from);
    VariationsDialog* d = grid();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->grid().opened_on(), made_from);
    const form::VariationGrid same(made_from, picture_font(), platform::clBlack);
    for (int i = 0; i < form::grid_cells; ++i) EXPECT_EQ(d->grid().recipe(i), same.recipe(i)) << i;
    key(d, Qt::Key_4);
    wait_until_closed(d);
    EXPECT_EQ(form->recipe(), same.recipe(3));
    press(Qt::CTRL | Qt::Key_Z);
    EXPECT_EQ(form->recipe(), made_from);
    // A plain picture opens no grid.
    const QString plain = directory.filePath("plain.png");
    ASSERT_EQ(run(ORVENIT_RENDER, {"--recipe", write_recipe(made_from), "-o", plain.toStdString()}).code, 0);
    form->open_picture(plain);
    QTest::qWait(50);
    EXPECT_EQ(qobject_cast<VariationsDialog*>(QApplication::activeModalWidget()), nullptr);
}

// "Variácie…" stands in the picture's menu after the other commands that
// change the picture, with its key.
TEST_F(VariationsWindow, ThePicturesMenuOffersTheGrid) {
    const QList<QAction*> actions = form->obraz->actions();
    ASSERT_GE(actions.size(), 6);
    EXPECT_EQ(actions[0], form->action_new_variation);
    EXPECT_EQ(actions[1], form->action_undo);
    EXPECT_EQ(actions[2], form->action_redo);
    EXPECT_EQ(actions[3], form->action_variations);
    EXPECT_EQ(actions[4], form->action_growth);  // which looks at the picture without changing it
    EXPECT_EQ(actions[5], form->action_copy);
    EXPECT_EQ(form->action_variations->text(), QString::fromUtf8("Variácie…"));
    EXPECT_EQ(form->action_variations->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_G));
    form->action_variations->trigger();
    VariationsDialog* d = grid();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), QString::fromUtf8("Variácie"));
    EXPECT_EQ(d->focusWidget(), d->cell(0));
    d->reject();
}

// Run with QT_SCALE_FACTOR=2 (window_density): each cell shows its picture
// in blocks of whole device pixels, never smoothed, as the window's picture.
TEST(Density, GridCellsShowTheirPicturesInWholeDevicePixels) {
    program_random_source() = RandomSource{};
    TForm1 form;
    form.show();
    if (form.devicePixelRatioF() != 2) GTEST_SKIP() << "needs a device pixel ratio of 2";
    VariationsDialog d(&form, form.recipe(), form.canvas().font_color);
    d.show();
    const int m = d.magnification(), side = 256 * m;
    for (int i = 0; i < form::grid_cells; ++i) {
        const QImage shown = d.cell(i)
                                 ->grab(QRect(VariationCell::inset, VariationCell::inset, side, side))
                                 .toImage()
                                 .convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(shown.size(), QSize(2 * side, 2 * side));
        const platform::Bitmap& picture = d.grid().picture(i);
        int wrong = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                wrong += shown.pixel(x, y) != picture.pixel(x / (2 * m), y / (2 * m));
        EXPECT_EQ(wrong, 0) << "cell " << i;
    }
}
