// Orvenit: five plants reshaped with four sliders.
#include <QApplication>
#include <QMessageBox>
#include <algorithm>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "Unit1.h"
#include "start_platformy.h"
#include "logo.h"
#include "prikazovy_riadok.h"
#include "qimage.h"

int main(int argc, char** argv) {
    const Prikaz prikaz = citaj_prikazovy_riadok(std::vector<std::string>(argv + std::min(argc, 1), argv + argc));
    // The toolkit sees none of the arguments: its own options (-platform,
    // -style) are ignored like any other.
    int jeden = argc > 0 ? 1 : 0;
    // The window follows the density by its own rule (TForm1, Mierka), in
    // whole device pixels; the toolkit must not scale it a second time.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    qunsetenv("QT_SCALE_FACTOR");
    qunsetenv("QT_SCREEN_SCALE_FACTORS");
    sleduj_start_platformy();
    QApplication aplikacia(jeden, argv);
    start_platformy_skonceny();
    QApplication::setApplicationName(QStringLiteral("Orvenit"));

    try {
        const platforma::Bitmap ikona = nakresli_logo();
        QApplication::setWindowIcon(QPixmap::fromImage(platforma::as_qimage(ikona).copy()));
        if (!prikaz.chyba.empty()) {
            // The line first: it stays in a script's log whoever closes the box.
            std::fprintf(stderr, "orvenit: %s\n", prikaz.chyba.c_str());
            std::fflush(stderr);
            zobraz_chybu(nullptr, QString::fromUtf8("Chybný argument: ") + QString::fromStdString(prikaz.chyba));
            return 2;
        }
        Form1 = new TForm1();
        if (prikaz.recept) Form1->ukaz_recept(*prikaz.recept);
        Form1->show();
        const int stav = QApplication::exec();
        delete Form1;
        Form1 = nullptr;
        return stav;
    } catch (const std::exception& e) {
        delete Form1;
        Form1 = nullptr;
        zobraz_chybu(nullptr, QString::fromLocal8Bit(e.what()));
        return 1;
    } catch (...) {
        delete Form1;
        Form1 = nullptr;
        zobraz_chybu(nullptr, QStringLiteral("Unexpected failure while starting"));
        return 1;
    }
}
