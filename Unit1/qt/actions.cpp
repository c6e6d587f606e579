// The window's commands, every one from the form's table
// (Unit1/form/actions.h): the actions with their keys, the picture's menu,
// and new variation, copy, paste a recipe. Saving, opening, undo and the grid
// have their own files; what each does is the form's.
#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "Unit1/form/actions.h"
#include "Unit1/form/language.h"
#include "Unit1/form/magnification.h"
#include "Unit1/form/save_and_paste.h"
#include "Unit1/qt/Unit1.h"
#include "Unit1/qt/keys.h"
#include "platform_qt/bitmap_image.h"
#include "picture/recipe.h"

using namespace orvenit;

namespace {

// The clipboard's text, asked for in one format. QClipboard::text() asks the
// owner for its list of formats once for every format it tries (three), so an
// owner that never answers would hold the window for three time-outs; here
// the list is asked for once, and the text once if the list offers it.
std::string clipboard_text() {
    const QMimeData* content = QGuiApplication::clipboard()->mimeData();
    if (!content) return {};
    const QStringList formats = content->formats();
    for (const QString& format : {QStringLiteral("text/plain"), QStringLiteral("text/plain;charset=utf-8")})
        // The bytes as they came: decoded, a byte that is not UTF-8 would be
        // shown as U+FFFD rather than as what it is.
        if (formats.contains(format)) return content->data(format).toStdString();
    return {};
}

}  // namespace

void TForm1::create_actions() {
    for (const form::ActionEntry& command : form::actions) {
        // The ×1 choice is the magnification menu's, with the others.
        if (command.action == form::Action::magnify_original) continue;
        auto* a = new QAction(QString::fromUtf8(form::text(command.text)), this);
        a->setShortcuts(qt_keys(command));
        command_actions_[std::size_t(command.action)] = a;
        connect(a, &QAction::triggered, this,
                [this, c = command.action] { run_handler([this, c] { run_command(c); }); });
        take_keys(a);
        if (command.place == form::MenuPlace::picture_menu) obraz->addAction(a);
    }
    action_new_variation = command_action(form::Action::new_variation);
    action_undo = command_action(form::Action::undo);
    action_redo = command_action(form::Action::redo);
    action_variations = command_action(form::Action::variations);
    action_growth = command_action(form::Action::growth);
    action_copy = command_action(form::Action::copy);
    action_paste = command_action(form::Action::paste);
    action_open = command_action(form::Action::open);
    action_save = command_action(form::Action::save);
    // Nothing to go back or forth to yet.
    action_undo->setEnabled(false);
    action_redo->setEnabled(false);
    // The picture's own menu, not the toolkit's: in the form's font.
    obraz->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(obraz, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { open_picture_menu(obraz->mapToGlobal(at)); });

    // The menu is the only place the actions are listed, so the keyboard
    // opens it too, as desktops do: Shift+F10, and the Menu key where the
    // desktop reports it as a key. Where it reports a context-menu request
    // instead, eventFilter opens it; while a menu is open, these keys go to
    // the menu and open nothing more.
    auto* menu_keys = new QAction(this);
    menu_keys->setShortcuts({QKeySequence(Qt::SHIFT | Qt::Key_F10), QKeySequence(Qt::Key_Menu)});
    menu_keys->setShortcutContext(Qt::WindowShortcut);
    connect(menu_keys, &QAction::triggered, this, [this] { open_picture_menu(std::nullopt); });
    addAction(menu_keys);
    for (QWidget* w : std::initializer_list<QWidget*>{this, vyska_p, linearita_p, dlzka_p, sub_p})
        w->installEventFilter(this);
}

void TForm1::open_picture_menu(std::optional<QPoint> at) {
    if (QApplication::activePopupWidget()) return;
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // A menu is a window of its own and takes the desktop's font, not the
    // form's, unless told.
    menu->setFont(font());
    menu->addActions(obraz->actions());
    menu->popup(at.value_or(obraz->mapToGlobal(obraz->rect().center())));
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    // A slider would otherwise show its own scrolling menu.
    if (event->type() == QEvent::ContextMenu &&
        static_cast<QContextMenuEvent*>(event)->reason() == QContextMenuEvent::Keyboard) {
        open_picture_menu();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TForm1::take_keys(QAction* a) {
    // Whichever slider has the focus, the keys reach the window.
    a->setShortcutContext(Qt::WindowShortcut);
    // Some desktops hide shortcuts in context menus; the menu is where
    // they are learnt.
    a->setShortcutVisibleInContextMenu(true);
    addAction(a);
}

void TForm1::run_command(form::Action command) {
    const int largest = form::largest_magnification(scale_);
    switch (command) {
        case form::Action::new_variation: new_variation(); break;
        case form::Action::undo: undo(); break;
        case form::Action::redo: redo(); break;
        case form::Action::variations: open_variations(); break;
        case form::Action::growth: open_growth(); break;
        case form::Action::copy: copy(); break;
        case form::Action::paste: paste_recipe(); break;
        case form::Action::open: open_picture(); break;
        case form::Action::save: save_picture(); break;
        case form::Action::magnify_original: choose_magnification(1); break;
        case form::Action::magnify_larger:
            choose_magnification(
                form::stepped_magnification(magnification(), form::MagnificationStep::larger, largest));
            break;
        case form::Action::magnify_smaller:
            choose_magnification(
                form::stepped_magnification(magnification(), form::MagnificationStep::smaller, largest));
            break;
        case form::Action::fit_to_frame: choose_magnification(largest); break;
    }
}

void TForm1::new_variation() { kresli(); }

void TForm1::copy() {
    auto* content = new QMimeData;
    // A copy: the bitmap changes with the next picture, the clipboard must not.
    content->setImageData(platform::as_qimage(bitmap()).copy());
    // The PNG programs paste is the one Ctrl+S saves, with its recipe, not
    // one Qt would make of the image without it.
    const std::vector<unsigned char> png = form::picture_png(*this, 1);
    content->setData(QStringLiteral("image/png"),
                     QByteArray(reinterpret_cast<const char*>(png.data()), qsizetype(png.size())));
    content->setText(QString::fromStdString(write_recipe(recipe())));
    QGuiApplication::clipboard()->setMimeData(content);
}

void TForm1::paste_recipe() {
    std::optional<Recipe> pasted;
    try {
        pasted = form::recipe_from_clipboard(clipboard_text());
    } catch (const std::runtime_error&) {
        // Keys and clicks that came while the clipboard was read wait in the
        // queue, and the error box would swallow them. They came after the
        // paste, which changed nothing, so they act now, before the box.
        QCoreApplication::processEvents();
        throw;
    }
    show_recipe(*pasted);
}
