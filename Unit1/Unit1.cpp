/*
 * Builds the program's main window and turns slider movements into new pictures. The constructor
 * places the controls in designed coordinates scaled by mierka_, copies the starting values into
 * the drawing fields and asks for the first picture. From then on a slider's valueChanged signal
 * goes through spusti_obsluhu to its handler, which stores the value, rewrites the caption and
 * calls kresli. A recipe takes another path: ukaz_recept moves the sliders with their signals
 * blocked and draws once. The order of parametre ties sliders, captions and recipe values together
 * by index.
 */
#include "Unit1.h"

#include <QApplication>
#include <QFontDatabase>
#include <QMessageBox>
#include <QSignalBlocker>
#include <span>
#include <stdexcept>

#include "fixed_frame.h"
#include "fonts.h"

#include "logo.h"
#include "parametre.h"
#include "pismo_obrazu.h"

TForm1* Form1 = nullptr;

namespace {

// The OR pins the top byte, alpha in Qt's layout, to 255, so the result is an opaque 0xAARRGGBB
// value; black gives 0xFF000000.
platforma::Color farba_textu_okna() {
    return QApplication::palette().color(QPalette::WindowText).rgb() | 0xFF000000u;
}

// The stand-in for 8-point "MS Sans Serif": the picture's own caption face,
// carried inside the program, vyska pixels high (11 at 96 pixels per inch).
QFont pismo_formulara(int vyska) {
    // The static runs the lambda on the first call only, so the fonts are registered once. If the
    // lambda throws, the static stays unset and the next call tries again.
    static const QString rodina = [] {
        const auto pridaj = [](std::span<const unsigned char> subor) {
            // fromRawData wraps the bytes without copying them, so the font data must stay in
            // place and unchanged while Qt uses it.
            return QFontDatabase::addApplicationFontFromData(
                QByteArray::fromRawData(reinterpret_cast<const char*>(subor.data()), qsizetype(subor.size())));
        };
        const int obycajne = pridaj(platforma::liberation_sans_regular_data());
        const int tucne = pridaj(platforma::liberation_sans_bold_data());
        // Qt reports a font it cannot load with -1. Both faces must load, because the form uses
        // the regular one and novy_popis asks for bold.
        if (obycajne < 0 || tucne < 0) throw std::runtime_error("cannot load the font Liberation Sans");
        return QFontDatabase::applicationFontFamilies(obycajne).value(0);
    }();
    QFont pismo(rodina);
    // A size in pixels is not scaled again by the screen's density, which the caller has already
    // worked into vyska.
    pismo.setPixelSize(vyska);
    pismo.setStyleStrategy(QFont::NoFontMerging);
    return pismo;
}

// Labels size themselves to their text, one text height high.
void nastav_popis(QLabel* popis, const QString& text) {
    popis->setText(text);
    // The width is measured with the label's current font, so the font must be set first. The
    // height comes from the property novy_popis stores; a label without it would get height 0.
    popis->resize(popis->fontMetrics().horizontalAdvance(text), popis->property("vyska_textu").toInt());
}

QLabel* novy_popis(QWidget* rodic, const Mierka& mierka, int x, int y, const QString& text) {
    auto* popis = new QLabel(rodic);
    QFont pismo = pismo_formulara(mierka(11));
    pismo.setBold(true);
    popis->setFont(pismo);
    popis->setTextFormat(Qt::PlainText);
    popis->setMargin(0);
    popis->setIndent(0);
    // Must come before nastav_popis below, which reads this property for the label's height.
    popis->setProperty("vyska_textu", mierka(13));
    popis->move(mierka(x), mierka(y));
    nastav_popis(popis, text);
    return popis;
}

QString popis_parametra(std::size_t p, std::int32_t hodnota) {
    return QString::fromUtf8(parametre[p].predpona.data(), qsizetype(parametre[p].predpona.size())) +
           QString::number(hodnota);
}

// The caption's word, for a screen reader: the prefix without its colon.
QString meno_parametra(std::size_t p) {
    // Trimming comes first, because a space after the colon would hide it from the test below:
    // "Výška: " becomes "Výška:" and then "Výška".
    QString meno = QString::fromUtf8(parametre[p].predpona.data(), qsizetype(parametre[p].predpona.size())).trimmed();
    if (meno.endsWith(QChar(':'))) meno.chop(1);
    return meno;
}

platforma::ScrollBar* novy_posuvnik(QWidget* rodic, const Mierka& mierka, int y, std::size_t p) {
    auto* posuvnik = new platforma::ScrollBar(rodic);
    posuvnik->setAccessibleName(meno_parametra(p));
    posuvnik->setGeometry(mierka(QRect(275, y, 116, 16)));
    // Range and position are set before the handler is bound, so building
    // the window runs no handler.
    posuvnik->setRange(parametre[p].min, parametre[p].max);
    // setValue limits the value to the current range, so setRange has to come first; Qt's default
    // range of 0 to 99 would change a negative start to 0.
    posuvnik->setValue(parametre[p].pociatok);
    return posuvnik;
}

}  // namespace

QString text_chyby(const QString& sprava) {
    // The empty test guards back(), which needs at least one character. The comparison is by
    // character code: "abc" gains a full stop, while "abc." and "abc!" stay as they are.
    if (!sprava.isEmpty() && sprava.back() > QChar('.')) return sprava + QChar('.');
    return sprava;
}

void zobraz_chybu(QWidget* rodic, const QString& sprava) {
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Orvenit"), text_chyby(sprava), QMessageBox::Ok, rodic);
    box.setTextFormat(Qt::PlainText);
    // exec runs its own event loop and returns only when the box is closed, so the caller waits
    // here while other events are still handled.
    box.exec();
}

// Needs a running QApplication, since the palette is read in the initializer list and fonts are
// registered in the body. The controls are created with this window as parent, so Qt deletes them
// with it.
TForm1::TForm1(QWidget* owner, int hustota)
    : QWidget(owner, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      Kresba(pismo_obrazu(), programovy_zdroj(), farba_textu_okna()),
      logo_(nakresli_logo()),
      mierka_(mierka_pre_hustotu(hustota)) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Orvenit / ") + QString::fromUtf8(znacka));
    setFont(pismo_formulara(mierka_.vyska_pisma));
    setLayoutDirection(Qt::LeftToRight);
    // The window stays where it was designed; only its inside follows the density.
    move(269, 126);
    setFixedSize(mierka_(QSize(396, 295)));

    // Created before obraz because later siblings lie on top: the picture at (5, 30) sits inside
    // this frame with 5 designed pixels to spare on each side.
    Bevel1 = new platforma::Bevel(this);
    Bevel1->setGeometry(mierka_(QRect(0, 25, 266, 266)));
    obraz = new platforma::ImageView(this);
    obraz->setGeometry(mierka_(QRect(5, 30, 256, 256)));
    obraz->setAccessibleName(QString::fromUtf8("Obrázok rastlín"));
    Image1 = new platforma::ImageView(this);
    Image1->setGeometry(mierka_(QRect(300, 225, 66, 66)));
    Image1->set_bitmap(&logo_);

    Label1 = novy_popis(this, mierka_, 300, 205, QString::fromUtf8(znacka));
    Label2 = novy_popis(this, mierka_, 5, 5, QStringLiteral("Tvorba rastlín pomocou L-systémov"));
    QPalette modra = Label2->palette();
    modra.setColor(QPalette::WindowText, QColor(0, 0, 255));
    Label2->setPalette(modra);
    Label3 = novy_popis(this, mierka_, 275, 30, popis_parametra(0, parametre[0].pociatok));
    Label4 = novy_popis(this, mierka_, 275, 75, popis_parametra(1, parametre[1].pociatok));
    Label5 = novy_popis(this, mierka_, 275, 115, popis_parametra(2, parametre[2].pociatok));
    Label6 = novy_popis(this, mierka_, 275, 160, popis_parametra(3, parametre[3].pociatok));

    vyska_p = novy_posuvnik(this, mierka_, 50, 0);
    linearita_p = novy_posuvnik(this, mierka_, 90, 1);
    dlzka_p = novy_posuvnik(this, mierka_, 135, 2);
    sub_p = novy_posuvnik(this, mierka_, 175, 3);
    // Each call puts its second widget right after its first, so the chain is built from the front
    // to give the top-to-bottom order.
    setTabOrder(vyska_p, linearita_p);
    setTabOrder(linearita_p, dlzka_p);
    setTabOrder(dlzka_p, sub_p);

    // Qt emits valueChanged only when the value really changes, so pushing a slider against its
    // end draws nothing. The handlers read the new value from the slider itself.
    connect(vyska_p, &QAbstractSlider::valueChanged, this,
            [this] { spusti_obsluhu([this] { vyska_pChange(vyska_p); }); });
    connect(linearita_p, &QAbstractSlider::valueChanged, this,
            [this] { spusti_obsluhu([this] { linearita_pChange(linearita_p); }); });
    connect(dlzka_p, &QAbstractSlider::valueChanged, this,
            [this] { spusti_obsluhu([this] { dlzka_pChange(dlzka_p); }); });
    connect(sub_p, &QAbstractSlider::valueChanged, this,
            [this] { spusti_obsluhu([this] { sub_pChange(sub_p); }); });

    // No handler ran while the sliders were set up, so the drawing fields get their starting
    // values here; this has to precede the first kresli.
    for (std::size_t p = 0; p < parametre.size(); ++p) pole(p) = parametre[p].pociatok;
    // One repaint per picture, not one per line: a half-drawn picture is never
    // worth showing. A screen reader learns which picture it is.
    po_obraze = [this] {
        obraz->update();
        obraz->setAccessibleDescription(QString::fromUtf8("Recept obrázka: ") +
                                        QString::fromStdString(zapis_recept(recept())));
    };
    // The picture control is given the bitmap's address once; after each later picture po_obraze
    // only asks for a repaint.
    obraz->set_bitmap(&bitmapa());
    // Needs obraz to exist, since the commands are also added to it for its context menu.
    vytvor_akcie();
    kresli();
    platforma::offer_fixed_frame(this);
}

void TForm1::showEvent(QShowEvent* event) {
    // Sent before the window is mapped, so the window manager reads these hints.
    platforma::offer_fixed_frame(this);
    QWidget::showEvent(event);
    // Show events come again when the window is restored; only the first one moves the focus, so
    // later ones leave it where the user put it.
    if (prvy_raz_) {
        prvy_raz_ = false;
        vyska_p->setFocus(Qt::OtherFocusReason);
    }
}

void TForm1::spusti_obsluhu(const std::function<void()>& obsluha) {
    // Nothing may be thrown through the event loop.
    try {
        // The handler runs in place and nothing is rolled back: what it changed before throwing,
        // such as a stored slider value or a caption, stays changed.
        obsluha();
    } catch (const std::exception& e) {
        zobraz_chybu(this, QString::fromLocal8Bit(e.what()));
    } catch (...) {
        zobraz_chybu(this, QStringLiteral("Unexpected failure of an unknown kind"));
    }
}

void TForm1::ukaz_recept(const Recept& recept) {
    // Both arrays must follow the order of parametre and have an entry for each parameter, because
    // the loop below indexes them up to parametre.size().
    platforma::ScrollBar* const posuvniky[] = {vyska_p, linearita_p, dlzka_p, sub_p};
    QLabel* const popisy[] = {Label3, Label4, Label5, Label6};
    for (std::size_t p = 0; p < parametre.size(); ++p) {
        // A handler would draw a picture per slider, each using up random values.
        const QSignalBlocker ticho(posuvniky[p]);
        posuvniky[p]->setValue(recept.hodnoty[p]);
        nastav_popis(popisy[p], popis_parametra(p, recept.hodnoty[p]));
    }
    nakresli(recept);
}

// The value is stored before kresli, which takes no arguments and draws from the stored fields.
// The other three handlers follow the same steps with their own field, caption and index.
void TForm1::vyska_pChange(QObject*) {
    vyska = vyska_p->value();
    nastav_popis(Label3, popis_parametra(0, vyska));
    kresli();
}

void TForm1::linearita_pChange(QObject*) {
    linearita = linearita_p->value();
    nastav_popis(Label4, popis_parametra(1, linearita));
    kresli();
}

void TForm1::dlzka_pChange(QObject*) {
    dlzka = dlzka_p->value();
    nastav_popis(Label5, popis_parametra(2, dlzka));
    kresli();
}

void TForm1::sub_pChange(QObject*) {
    sub = sub_p->value();
    nastav_popis(Label6, popis_parametra(3, sub));
    kresli();
}
