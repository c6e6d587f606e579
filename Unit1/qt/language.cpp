// The window's language: the picture menu's "Jazyk" submenu, the choice
// remembered in the settings file, and every text shown again at once in the
// language chosen. Which language a person's system asks for is the form's
// rule (Unit1/form/language.h).
#include <QActionGroup>
#include <QApplication>

#include "Unit1/form/language.h"
#include "Unit1/form/sliders.h"
#include "Unit1/qt/Unit1.h"
#include "Unit1/qt/translations.h"
#include "picture/parameters.h"

// The entry for the system's language is added first, so it is language_actions_[0] and language l
// is at l + 1; choose_language and retranslate count on that order. The entries get their texts
// from the retranslate at the end, which also titles the magnification menu, so that menu must
// exist by then.
void TForm1::create_language_menu() {
    language_menu = new QMenu(obraz);
    language_menu->setFont(font());
    auto* choices = new QActionGroup(language_menu);
    const std::string remembered = magnification_setting_.remembered_value(form::language_setting);
    const auto add = [&](std::optional<std::size_t> language) {
        auto* a = new QAction(choices);
        a->setCheckable(true);
        a->setChecked(language ? form::language_codes[*language] == remembered
                               : !form::remembered_language(remembered));
        // Bound to triggered, which setChecked does not emit: the tick set in choose_language does
        // not call it again.
        connect(a, &QAction::triggered, this,
                [this, language] { run_handler([this, language] { choose_language(language); }); });
        language_menu->addAction(a);
        language_actions_.push_back(a);
    };
    add(std::nullopt);
    language_menu->addSeparator();
    for (std::size_t l = 0; l < form::language_count; ++l) add(l);
    obraz->addAction(language_menu->menuAction());
    retranslate();
}

void TForm1::choose_language(std::optional<std::size_t> language) {
    // Remembered before the comparison below, so a change from a named language to the system's is
    // kept even when both show the same one.
    magnification_setting_.remember_value(form::language_setting, language ? form::language_codes[*language] : "");
    // Ticked however the choice came (the menu, or a test asking).
    language_actions_[language ? *language + 1 : 0]->setChecked(true);
    const std::size_t shown = language.value_or(form::system_language());
    if (shown == form::language()) return;
    // Set before retranslate, which reads its texts in the form's current language.
    form::set_language(shown);
    install_qt_translations(*qApp, form::language_codes[shown]);
    retranslate();
}

// Safe to repeat: each text is built anew from the form's current language and the present field
// values.
void TForm1::retranslate() {
    const auto text = [](form::Text id) { return QString::fromUtf8(form::text(id)); };
    Label2->setText(text(form::Text::title));
    // The label is made as wide as its new text, with its height kept; otherwise a longer
    // translation would be cut off.
    Label2->resize(Label2->fontMetrics().horizontalAdvance(Label2->text()), Label2->height());
    // Sliders and captions stand in the order of orvenit::parameters: index p must mean the same
    // parameter in all three.
    platform::ScrollBar* const sliders[] = {vyska_p, linearita_p, dlzka_p, sub_p};
    QLabel* const captions[] = {Label3, Label4, Label5, Label6};
    for (std::size_t p = 0; p < orvenit::parameters.size(); ++p) {
        captions[p]->setText(QString::fromStdString(form::caption(p, field(p))));
        captions[p]->resize(captions[p]->fontMetrics().horizontalAdvance(captions[p]->text()), captions[p]->height());
        sliders[p]->setAccessibleName(QString::fromStdString(form::parameter_name(p)));
    }
    obraz->setAccessibleName(text(form::Text::picture_name));
    obraz->setAccessibleDescription(
        QString::fromStdString(form::filled(form::Text::picture_description, {{"recipe", write_recipe(recipe())}})));
    for (const form::ActionEntry& entry : form::actions)
        // The ×1 choice is named by its magnification.
        if (entry.action != form::Action::magnify_original) command_action(entry.action)->setText(text(entry.text));
    magnification_menu->setTitle(text(form::Text::magnification_menu));
    language_menu->setTitle(text(form::Text::language_menu));
    language_actions_[0]->setText(text(form::Text::language_system));
    // Each language is named in its own words, whichever one is shown.
    for (std::size_t l = 0; l < form::language_count; ++l)
        language_actions_[l + 1]->setText(QString::fromUtf8(form::text_in(l, form::Text::language_name)));
}
