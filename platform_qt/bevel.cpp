/*
 * Draws a one-pixel frame from the palette; the light lines come last and so take the two shared
 * corners.
 */
#include "platform_qt/bevel.h"

#include <QPainter>

namespace platform {

void Bevel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const int r = width() - 1, b = height() - 1;
    p.setPen(palette().color(QPalette::Dark));
    p.drawLine(0, 0, r, 0);
    p.drawLine(0, 0, 0, b);
    p.setPen(palette().color(QPalette::Light));
    p.drawLine(0, b, r, b);
    p.drawLine(r, 0, r, b);
}

}  // namespace platform
