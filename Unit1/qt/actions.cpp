// The window's commands: new variation, copy, paste a recipe. Saving has its
// own file (ulozenie.cpp).
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <stdexcept>
#include <string>

#include "Unit1/qt/Unit1.h"
#include "platform/qt/bitmap_image.h"
#include "picture/recipe.h"

using namespace orvenit;

namespace {

// Far longer than any recipe; a longer text would only fill the error box.
constexpr qsizetype longest_recipe = 100;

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
    action_new_variation = action("Nová variácia", QKeySequence(Qt::Key_F5), [this] { new_variation(); });
    action_copy = action("Kopírovať obrázok a recept", QKeySequence(Qt::CTRL | Qt::Key_C), [this] { copy(); });
    action_paste = action("Vložiť recept", QKeySequence(Qt::CTRL | Qt::Key_V), [this] { paste_recipe(); });
    action_save = action("Uložiť obrázok…", QKeySequence(Qt::CTRL | Qt::Key_S), [this] { save_picture(); });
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
    const QString text = QGuiApplication::clipboard()->text().trimmed();
    if (text.isEmpty())
        throw std::runtime_error("V schránke nie je text s receptom (napríklad orv1.v10.l5.d2.s0.r0.f1)");
    if (text.size() > longest_recipe)
        throw std::runtime_error("Text v schránke nie je recept: má " + std::to_string(text.size()) +
                                 " znakov, recept je krátky riadok (napríklad orv1.v10.l5.d2.s0.r0.f1)");
    const ParsedRecipe parsed = parse_recipe(text.toStdString());
    if (!parsed.recipe) throw std::runtime_error("Text v schránke nie je recept: " + slovak_message(*parsed.error));
    show_recipe(*parsed.recipe);
}
