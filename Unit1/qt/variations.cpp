// "Variácie…" in the picture's menu and Ctrl+G: the grid of variations, and
// the one picked made the window's picture.
#include <QPointer>

#include "Unit1/form/variations.h"
#include "Unit1/qt/Unit1.h"
#include "Unit1/qt/variations_dialog.h"

void TForm1::create_variations_action() {
    action_variations = new QAction(QString::fromUtf8(form::variations_text), this);
    action_variations->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
    // Whichever slider has the focus, the key reaches the window.
    action_variations->setShortcutContext(Qt::WindowShortcut);
    action_variations->setShortcutVisibleInContextMenu(true);
    connect(action_variations, &QAction::triggered, this, [this] { run_handler([this] { open_variations(); }); });
    addAction(action_variations);
    // In the picture's menu after the other commands that change the picture
    // (new variation, undo, redo).
    obraz->insertAction(action_copy, action_variations);
}

void TForm1::open_variations() {
    auto* dialog = new VariationsDialog(this, recipe(), canvas().font_color);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::accepted, this, [this, dialog = QPointer<VariationsDialog>(dialog)] {
        if (!dialog || !dialog->chosen()) return;
        const orvenit::Recipe chosen = *dialog->chosen();
        run_handler([this, chosen] { choose_variation(chosen); });
    });
    // Window-modal: the window's keys wait until the grid is closed.
    dialog->open();
}

void TForm1::choose_variation(const orvenit::Recipe& variation) {
    // Drawn once, and so recorded as one step of the history: one undo goes
    // back to the picture the grid was opened on.
    show_recipe(variation);
}
