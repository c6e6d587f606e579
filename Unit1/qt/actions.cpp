// The window's commands: new variation, copy, paste a recipe. Saving has its
// own file (save.cpp). What each does is the form's (Unit1/form_behaviour.h).
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <stdexcept>
#include <string>

#include "Unit1/form_behaviour.h"
#include "Unit1/qt/Unit1.h"
#include "platform/qt/bitmap_image.h"
#include "picture/recipe.h"

using namespace orvenit;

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
    action_new_variation = action(text(form::Action::new_variation), QKeySequence(Qt::Key_F5), [this] { new_variation(); });
    action_copy = action(text(form::Action::copy), QKeySequence(Qt::CTRL | Qt::Key_C), [this] { copy(); });
    action_paste = action(text(form::Action::paste), QKeySequence(Qt::CTRL | Qt::Key_V), [this] { paste_recipe(); });
    action_save = action(text(form::Action::save), QKeySequence(Qt::CTRL | Qt::Key_S), [this] { save_picture(); });
    obraz->setContextMenuPolicy(Qt::ActionsContextMenu);
}

void TForm1::new_variation() { kresli(); }

void TForm1::copy() {
    auto* content = new QMimeData;
    // A copy: the bitmap changes with the next picture, the clipboard must not.
    content->setImageData(platform::as_qimage(bitmap()).copy());
    content->setText(QString::fromStdString(write_recipe(recipe())));
    QGuiApplication::clipboard()->setMimeData(content);
}

void TForm1::paste_recipe() {
    show_recipe(form::recipe_from_clipboard(QGuiApplication::clipboard()->text().toStdString()));
}
