#pragma once
// Answering the window's menus, dialogs and error boxes from the event loop,
// and comparing what the window shows with a bitmap, for the window's tests
// under Qt's offscreen platform.
#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>

#include "raster/bitmap.h"

// Runs run_dialog and hands the menu or modal window that comes up to answer,
// which closes it. The answer runs from the event loop, not from the watch,
// so a window the answer itself opens is answered too. Nothing can hang the
// suite: after 5 s whatever is still open is rejected and the watch stops.
inline void with_answer(const std::function<void(QWidget*)>& answer, const std::function<void()>& run_dialog) {
    QObject guard;  // gone with this call, and with it any answer still on its way
    QTimer watchdog;
    int attempts = 0;
    bool waiting = false;  // an answer is on its way
    QObject::connect(&watchdog, &QTimer::timeout, [&] {
        QWidget* window = QApplication::activePopupWidget();
        if (!window) window = QApplication::activeModalWidget();
        if (++attempts > 200) {
            watchdog.stop();
            if (auto* dialog = qobject_cast<QDialog*>(window)) dialog->reject();
            if (window) window->close();
        } else if (window && !waiting) {
            waiting = true;
            QMetaObject::invokeMethod(
                &guard,
                [&, window = QPointer<QWidget>(window)] {
                    waiting = false;
                    if (window) answer(window);
                },
                Qt::QueuedConnection);
        }
    });
    watchdog.start(25);
    run_dialog();
}

struct ErrorBox {
    int how_many = 0;
    QString title, text;
    Qt::TextFormat format = Qt::AutoText;
};

inline ErrorBox error_box(const std::function<void()>& run_dialog) {
    ErrorBox box;
    with_answer(
        [&](QWidget* window) {
            if (auto* b = qobject_cast<QMessageBox*>(window)) {
                box = {box.how_many + 1, b->windowTitle(), b->text(), b->textFormat()};
                b->accept();
            }
        },
        run_dialog);
    return box;
}

// Pixels of shown that differ from the bitmap magnified magnification times; all
// of them when the size is wrong.
inline int differences(const QImage& shown, const platform::Bitmap& b, int magnification = 1) {
    if (shown.size() != QSize(b.width(), b.height()) * magnification)
        return b.width() * b.height() * magnification * magnification;
    const QImage rgb = shown.convertToFormat(QImage::Format_RGB32);
    int n = 0;
    for (int y = 0; y < rgb.height(); ++y)
        for (int x = 0; x < rgb.width(); ++x) n += rgb.pixel(x, y) != b.pixel(x / magnification, y / magnification);
    return n;
}
