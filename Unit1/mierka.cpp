/*
 * Scales design coordinates to a screen density by the ratio of the font's text height to the
 * design's.
 */
#include "mierka.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>
#include <cstdint>

#include "fonts.h"
#include "raster_font.h"

// Rounds to the nearest whole number, halves away from zero: 11 * 144 / 96 is 16.5 and gives 17.
// The product is 64-bit so it cannot overflow; c must be positive.
int mul_div(int a, int b, int c) {
    const std::int64_t p = std::int64_t(a) * b;
    const std::int64_t q = (2 * (p < 0 ? -p : p) + c) / (2 * std::int64_t(c));
    return int(p < 0 ? -q : q);
}

int Mierka::operator()(int v) const { return meni() ? mul_div(v, vyska_textu, navrhova_vyska_textu) : v; }

QRect Mierka::operator()(const QRect& r) const {
    const int x = (*this)(r.x()), y = (*this)(r.y());
    // Scaling the edges rather than the size keeps rectangles that touch in the design touching
    // after rounding.
    return {x, y, (*this)(r.x() + r.width()) - x, (*this)(r.y() + r.height()) - y};
}

Mierka mierka_pre_hustotu(int bodov_na_palec) {
    Mierka m;
    m.vyska_pisma = mul_div(11, bodov_na_palec, 96);
    // The text height is the substitute font's own, as FreeType measures it.
    const platforma::RasterFont pismo("Liberation Sans", platforma::liberation_sans_regular_data(), m.vyska_pisma);
    m.vyska_textu = pismo.cell_height();
    return m;
}

int hustota_obrazovky() {
    const QScreen* obrazovka = QGuiApplication::primaryScreen();
    return obrazovka ? int(std::lround(obrazovka->logicalDotsPerInch())) : 96;
}
