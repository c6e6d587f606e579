// The window's commands: new variation, copy, paste a recipe. Saving has its
// own file (ulozenie.cpp).
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <stdexcept>
#include <string>

#include "Unit1.h"
#include "qimage.h"
#include "recept.h"

namespace {

// Far longer than any recipe; a longer text would only fill the error box.
constexpr qsizetype najdlhsi_recept = 100;

}  // namespace

void TForm1::vytvor_akcie() {
    const auto akcia = [this](const char* text, const QKeySequence& klaves, std::function<void()> obsluha) {
        auto* a = new QAction(QString::fromUtf8(text), this);
        a->setShortcut(klaves);
        // Whichever slider has the focus, the keys reach the window.
        a->setShortcutContext(Qt::WindowShortcut);
        // Some desktops hide shortcuts in context menus; the menu is where
        // they are learnt.
        a->setShortcutVisibleInContextMenu(true);
        connect(a, &QAction::triggered, this, [this, obsluha = std::move(obsluha)] { spusti_obsluhu(obsluha); });
        addAction(a);
        obraz->addAction(a);
        return a;
    };
    akcia_variacia = akcia("Nová variácia", QKeySequence(Qt::Key_F5), [this] { nova_variacia(); });
    akcia_kopiruj = akcia("Kopírovať obrázok a recept", QKeySequence(Qt::CTRL | Qt::Key_C), [this] { kopiruj(); });
    akcia_vloz = akcia("Vložiť recept", QKeySequence(Qt::CTRL | Qt::Key_V), [this] { vloz_recept(); });
    akcia_uloz = akcia("Uložiť obrázok…", QKeySequence(Qt::CTRL | Qt::Key_S), [this] { uloz_obraz(); });
    obraz->setContextMenuPolicy(Qt::ActionsContextMenu);
}

void TForm1::nova_variacia() { kresli(); }

void TForm1::kopiruj() {
    auto* obsah = new QMimeData;
    // A copy: the bitmap changes with the next picture, the clipboard must not.
    obsah->setImageData(platforma::as_qimage(bitmapa()).copy());
    obsah->setText(QString::fromStdString(zapis_recept(recept())));
    QGuiApplication::clipboard()->setMimeData(obsah);
}

void TForm1::vloz_recept() {
    const QString text = QGuiApplication::clipboard()->text().trimmed();
    if (text.isEmpty())
        throw std::runtime_error("V schránke nie je text s receptom (napríklad orv1.v10.l5.d2.s0.r0.f1)");
    if (text.size() > najdlhsi_recept)
        throw std::runtime_error("Text v schránke nie je recept: má " + std::to_string(text.size()) +
                                 " znakov, recept je krátky riadok (napríklad orv1.v10.l5.d2.s0.r0.f1)");
    const CitanyRecept citany = citaj_recept(text.toStdString());
    if (!citany.recept) throw std::runtime_error("Text v schránke nie je recept: " + citany.chyba);
    ukaz_recept(*citany.recept);
}
