// The picture's magnification: the "Zväčšenie" submenu, its keys, and the
// choice remembered for the next start (Unit1/form/settings_file.h). Which
// magnifications fit is the form's rule (Unit1/form/magnification.h).
#include <QActionGroup>

#include "Unit1/form/magnification.h"
#include "Unit1/qt/Unit1.h"

namespace {

QKeySequence step_key(form::MagnificationStep step) {
    switch (step) {
        case form::MagnificationStep::larger: return QKeySequence(Qt::CTRL | Qt::Key_Plus);
        case form::MagnificationStep::smaller: return QKeySequence(Qt::CTRL | Qt::Key_Minus);
        case form::MagnificationStep::original: break;
    }
    return QKeySequence(Qt::CTRL | Qt::Key_0);
}

}  // namespace

void TForm1::create_magnification_menu() {
    const int largest = form::largest_magnification(scale_);
    // Owned by the picture it belongs to; the window's own children are its controls.
    magnification_menu = new QMenu(QString::fromUtf8(form::magnification_menu), obraz);
    magnification_menu->setFont(font());
    auto* choices = new QActionGroup(magnification_menu);
    const auto add = [this](QAction* a, std::function<void()> handler) {
        a->setShortcutContext(Qt::WindowShortcut);
        a->setShortcutVisibleInContextMenu(true);
        connect(a, &QAction::triggered, this, [this, handler = std::move(handler)] { run_handler(handler); });
        // Whichever slider has the focus, the keys reach the window.
        addAction(a);
        magnification_menu->addAction(a);
    };
    for (int m = 1; m <= largest; ++m) {
        auto* a = new QAction(QString::fromStdString(form::magnification_text(m)), choices);
        a->setCheckable(true);
        a->setData(m);
        if (m == 1) a->setShortcut(step_key(form::MagnificationStep::original));
        add(a, [this, m] { choose_magnification(m); });
    }
    // Ticked, beside the ×N it is, whenever the size shown is the frame's.
    fit_action = new QAction(QString::fromUtf8(form::fit_to_frame), this);
    fit_action->setCheckable(true);
    add(fit_action, [this, largest] { choose_magnification(largest); });
    magnification_menu->addSeparator();
    for (const form::MagnificationKey& k : form::magnification_keys) {
        if (k.step == form::MagnificationStep::original) continue;  // the ×1 choice carries its key
        auto* a = new QAction(QString::fromUtf8(k.text), this);
        QList<QKeySequence> keys{step_key(k.step)};
        // Where "+" needs Shift, the key under it is taken too.
        if (k.step == form::MagnificationStep::larger) keys.append(QKeySequence(Qt::CTRL | Qt::Key_Equal));
        a->setShortcuts(keys);
        step_actions.push_back({a, k.step});
        add(a, [this, step = k.step, largest] {
            choose_magnification(form::stepped_magnification(magnification(), step, largest));
        });
    }
    auto* separator = new QAction(this);
    separator->setSeparator(true);
    obraz->addAction(separator);
    obraz->addAction(magnification_menu->menuAction());
    show_magnification(form::shown_magnification(scale_, magnification_setting_.remembered()));
}

void TForm1::show_magnification(int magnification) {
    obraz->setGeometry(as_rect(form::picture_place(scale_, magnification)));
    obraz->set_magnification(magnification);
    const int largest = form::largest_magnification(scale_);
    for (QAction* a : magnification_menu->actions())
        if (a->isCheckable() && a != fit_action) a->setChecked(a->data().toInt() == magnification);
    fit_action->setChecked(magnification == largest);
    for (const auto& [action, step] : step_actions)
        action->setEnabled(form::step_changes(magnification, step, largest));
}

void TForm1::choose_magnification(int magnification) {
    // A choice that shows what is shown already changes nothing, not even
    // what is remembered (a larger one kept from a denser screen).
    if (magnification == this->magnification()) return;
    show_magnification(magnification);
    magnification_setting_.remember(magnification);
}
