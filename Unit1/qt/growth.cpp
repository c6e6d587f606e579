// "Ako rastie…" (Ctrl+R and the picture's menu, from the command table):
// how the picture grows.
#include "Unit1/qt/Unit1.h"
#include "Unit1/qt/growth_dialog.h"

GrowthDialog* TForm1::open_growth() {
    auto* dialog = new GrowthDialog(this, recipe(), canvas().font_color, magnification());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // Window-modal: the picture cannot change while it is watched.
    dialog->open();
    return dialog;
}
