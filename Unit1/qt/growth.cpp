// "Ako rastie…" in the picture's menu and Ctrl+R: how the picture grows.
#include "Unit1/form/growth_texts.h"
#include "Unit1/qt/Unit1.h"
#include "Unit1/qt/growth_dialog.h"

void TForm1::create_growth_action() {
    action_growth = new QAction(QString::fromUtf8(form::growth_texts::menu_text), this);
    action_growth->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
    // Whichever slider has the focus, the key reaches the window.
    action_growth->setShortcutContext(Qt::WindowShortcut);
    action_growth->setShortcutVisibleInContextMenu(true);
    connect(action_growth, &QAction::triggered, this, [this] { run_handler([this] { open_growth(); }); });
    addAction(action_growth);
    // In the picture's menu after the grid of variations: both look at the
    // picture without changing it.
    obraz->insertAction(action_copy, action_growth);
}

GrowthDialog* TForm1::open_growth() {
    auto* dialog = new GrowthDialog(this, recipe(), canvas().font_color, magnification());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // Window-modal: the picture cannot change while it is watched.
    dialog->open();
    return dialog;
}
