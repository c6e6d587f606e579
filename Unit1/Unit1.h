#pragma once
#include <QAction>
#include <QLabel>
#include <QWidget>
#include <functional>

#include "kresba.h"
#include "mierka.h"
#include "bevel.h"
#include "image_view.h"
#include "scroll_bar.h"

// The program's one window: the picture, four sliders that reshape the
// plants, their captions and the maker's mark.
class TForm1 : public QWidget, public Kresba {
    Q_OBJECT
public:
    // hustota: the screen's density in pixels per inch, which scales the
    // window's inside (see Mierka).
    explicit TForm1(QWidget* owner = nullptr, int hustota = hustota_obrazovky());

    const Mierka& mierka() const { return mierka_; }

    platforma::Bevel* Bevel1;
    platforma::ImageView* obraz;
    platforma::ImageView* Image1;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    platforma::ScrollBar* vyska_p;
    QLabel* Label4;
    platforma::ScrollBar* linearita_p;
    QLabel* Label5;
    platforma::ScrollBar* dlzka_p;
    platforma::ScrollBar* sub_p;
    QLabel* Label6;

    void vyska_pChange(QObject* Sender);
    void linearita_pChange(QObject* Sender);
    void dlzka_pChange(QObject* Sender);
    void sub_pChange(QObject* Sender);

    // Runs an event handler; what it throws is shown in an error box and the
    // program goes on.
    void spusti_obsluhu(const std::function<void()>& obsluha);

    // The picture a recipe describes, with the sliders and captions at its
    // values; no slider handler runs, so it is drawn once.
    void ukaz_recept(const Recept& recept);

    // The window's commands: keys that work whichever slider has the focus,
    // and the picture's context menu.
    QAction* akcia_variacia;
    QAction* akcia_kopiruj;
    QAction* akcia_vloz;
    QAction* akcia_uloz;

    // The same values drawn again, with new random branches.
    void nova_variacia();
    // The picture and its recipe to the clipboard.
    void kopiruj();
    // The recipe on the clipboard, if it is one; otherwise an error box and
    // nothing changes.
    void vloz_recept();
    // Asks where and in which format, then saves.
    void uloz_obraz();
    // The picture as a PNG magnified zvacsenie times, or for 0 as an SVG,
    // written whole to cesta or not at all; throws with the path and the
    // system's reason.
    void uloz_obraz(const QString& cesta, int zvacsenie);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void vytvor_akcie();

    platforma::Bitmap logo_;
    Mierka mierka_;
    bool prvy_raz_ = true;
};

// The one window of the program; null until it is built.
extern TForm1* Form1;

// The text an error box shows for a message: a full stop is added when the
// last character sorts after '.'.
QString text_chyby(const QString& sprava);
// Shown as plain text: a message may echo what a user pasted or typed.
void zobraz_chybu(QWidget* rodic, const QString& sprava);
