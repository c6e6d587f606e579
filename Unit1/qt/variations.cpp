// The grid of variations (its command in the table, Unit1/form/actions.h),
// and the one picked made the window's picture.
#include <QPointer>

#include "Unit1/form/variations.h"
#include "Unit1/qt/Unit1.h"
#include "Unit1/qt/variations_dialog.h"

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
