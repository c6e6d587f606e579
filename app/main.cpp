// Orvenit: five plants reshaped with four sliders.
#include <QApplication>
#include <QMessageBox>
#include <exception>

#include "Unit1.h"
#include "start_platformy.h"
#include "logo.h"
#include "qimage.h"

int main(int argc, char** argv) {
    // Command-line arguments are ignored, the toolkit's own included.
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
        Form1 = new TForm1();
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
