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
    QApplication qt_application(argc, argv);
    const QStringList arguments = QApplication::arguments();
    QWidget window;
    window.setWindowTitle(QStringLiteral("bare window"));
    window.resize(300, 80);
    if (arguments.size() == 5 && arguments[1] == QLatin1String("slider")) {
        auto* slider = new QScrollBar(Qt::Horizontal, &window);
        slider->setGeometry(10, 30, 280, 17);
        slider->setRange(arguments[2].toInt(), arguments[3].toInt());
        slider->setValue(arguments[4].toInt());
        // Left one step left, Right one step right, as the program's sliders
        // go (a plain scroll bar's keys run the other way).
        slider->setInvertedControls(false);
        slider->setFocus();
    } else if (arguments.size() == 2 && arguments[1] == QLatin1String("label")) {
        auto* caption = new QLabel(QString::fromUtf8("Výška: 10"), &window);
        caption->move(10, 30);
    } else {
        std::fprintf(stderr, "usage: bare_window slider MIN MAX VALUE | bare_window label\n");
        return 2;
    }
    window.show();
    return QApplication::exec();
}
