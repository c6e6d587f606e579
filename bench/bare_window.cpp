// A bare Qt window to hold the program against: one horizontal slider (the
// same range and value as the program's first one, with the keyboard focus),
// or one label. It draws nothing on its own behalf.
//
//   bare_window slider MIN MAX VALUE
//   bare_window label
#include <QApplication>
#include <QLabel>
#include <QScrollBar>
#include <QWidget>
#include <cstdio>

int main(int argc, char** argv) {
    QApplication aplikacia(argc, argv);
    const QStringList argumenty = QApplication::arguments();
    QWidget okno;
    okno.setWindowTitle(QStringLiteral("bare window"));
    okno.resize(300, 80);
    if (argumenty.size() == 5 && argumenty[1] == QLatin1String("slider")) {
        auto* posuvnik = new QScrollBar(Qt::Horizontal, &okno);
        posuvnik->setGeometry(10, 30, 280, 17);
        posuvnik->setRange(argumenty[2].toInt(), argumenty[3].toInt());
        posuvnik->setValue(argumenty[4].toInt());
        // Left one step left, Right one step right, as the program's sliders
        // go (a plain scroll bar's keys run the other way).
        posuvnik->setInvertedControls(false);
        posuvnik->setFocus();
    } else if (argumenty.size() == 2 && argumenty[1] == QLatin1String("label")) {
        auto* popis = new QLabel(QString::fromUtf8("Výška: 10"), &okno);
        popis->move(10, 30);
    } else {
        std::fprintf(stderr, "usage: bare_window slider MIN MAX VALUE | bare_window label\n");
        return 2;
    }
    okno.show();
    return QApplication::exec();
}
