// Orvenit: five plants reshaped with four sliders.
#include <QApplication>
#include <QMessageBox>
#include <cstdio>
#include <cstdlib>
#include <exception>

#include "Unit1.h"
#include "logo.h"
#include "qimage.h"

namespace {

// While the toolkit starts, a failure to reach the display would abort with
// a page of advice and a core dump; say it in one line instead.
void hlasenie_pri_starte(QtMsgType typ, const QMessageLogContext&, const QString&) {
    if (typ != QtFatalMsg) return;  // the warnings that precede it say the same
    const char* display = std::getenv("DISPLAY");
    std::fprintf(stderr, "orvenit: cannot open a display (DISPLAY=%s); the window needs a graphical session\n",
                 display ? display : "not set");
    std::fflush(stderr);
    std::_Exit(1);
}

}  // namespace

int main(int argc, char** argv) {
    // Command-line arguments are ignored, the toolkit's own included.
    int jeden = argc > 0 ? 1 : 0;
    auto* predosle = qInstallMessageHandler(hlasenie_pri_starte);
    QApplication aplikacia(jeden, argv);
    qInstallMessageHandler(predosle);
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
