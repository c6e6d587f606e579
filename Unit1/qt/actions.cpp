// The window's commands: new variation, copy, paste a recipe. Saving has its
// own file (save.cpp). What each does is the form's (Unit1/form/actions.h,
// save_and_paste.h).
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
#include "Unit1/form/save_and_paste.h"
#include "Unit1/qt/Unit1.h"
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
    const auto action = [this](const char* text, const QKeySequence& key, std::function<void()> handler) {
        auto* a = new QAction(QString::fromUtf8(text), this);
        a->setShortcut(key);
        // Whichever slider has the focus, the keys reach the window.
        a->setShortcutContext(Qt::WindowShortcut);
        // Some desktops hide shortcuts in context menus; the menu is where
        // they are learnt.
        a->setShortcutVisibleInContextMenu(true);
        connect(a, &QAction::triggered, this, [this, handler = std::move(handler)] { run_handler(handler); });
        addAction(a);
        obraz->addAction(a);
        return a;
    };
    const auto text = [](form::Action a) { return form::actions[std::size_t(a)].text; };
    action_new_variation = action(text(form::Action::new_variation), QKeySequence(Qt::Key_F5),
                                  [this] { new_variation(); });
    action_copy = action(text(form::Action::copy), QKeySequence(Qt::CTRL | Qt::Key_C), [this] { copy(); });
    action_paste = action(text(form::Action::paste), QKeySequence(Qt::CTRL | Qt::Key_V), [this] { paste_recipe(); });
    action_save = action(text(form::Action::save), QKeySequence(Qt::CTRL | Qt::Key_S), [this] { save_picture(); });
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
