// The picture's magnification: the "Zväčšenie" submenu, its keys, and the
// choice remembered for the next start (Unit1/form/settings_file.h). Which
// magnifications fit is the form's rule (Unit1/form/magnification.h).
#include <QActionGroup>

#include "Unit1/form/language.h"
#include "Unit1/form/magnification.h"
#include "Unit1/qt/Unit1.h"
#include "Unit1/qt/keys.h"

void TForm1::create_magnification_menu() {
    const int largest = form::largest_magnification(scale_);
    // Owned by the picture it belongs to; the window's own children are its controls.
    magnification_menu = new QMenu(QString::fromUtf8(form::text(form::Text::magnification_menu)), obraz);
    magnification_menu->setFont(font());
    auto* choices = new QActionGroup(magnification_menu);
    const form::ActionEntry& original = form::entry(form::Action::magnify_original);
    for (int m = 1; m <= largest; ++m) {
        auto* a = new QAction(QString::fromStdString(form::magnification_text(m)), choices);
        a->setCheckable(true);
        a->setData(m);
        if (m == 1) {
            // The ×1 choice carries the key back to ×1.
            a->setShortcuts(qt_keys(original));
            command_actions_[std::size_t(original.action)] = a;
        }
        connect(a, &QAction::triggered, this, [this, m] { run_handler([this, m] { choose_magnification(m); }); });
        take_keys(a);
        magnification_menu->addAction(a);
    }
    // Ticked, beside the ×N it is, whenever the size shown is the frame's.
    fit_action = command_action(form::Action::fit_to_frame);
    fit_action->setCheckable(true);
    magnification_menu->addAction(fit_action);
    magnification_menu->addSeparator();
    // The steps, in the table's order.
    for (const form::ActionEntry& command : form::actions)
        if (const auto step = form::magnification_step(command.action);
            step && command.place == form::MenuPlace::magnification_menu && command.action != original.action) {
            step_actions.push_back({command_action(command.action), *step});
            magnification_menu->addAction(command_action(command.action));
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
