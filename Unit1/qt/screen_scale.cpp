#include "Unit1/qt/screen_scale.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>
#include <cstdint>

#include "platform/fonts.h"
#include "platform/freetype/raster_font.h"


int mul_div(int a, int b, int c) {
    const std::int64_t p = std::int64_t(a) * b;
    const std::int64_t q = (2 * (p < 0 ? -p : p) + c) / (2 * std::int64_t(c));
    return int(p < 0 ? -q : q);
}

int ScreenScale::operator()(int v) const { return changes() ? mul_div(v, text_height, design_text_height) : v; }

QRect ScreenScale::operator()(const QRect& r) const {
    const int x = (*this)(r.x()), y = (*this)(r.y());
    return {x, y, (*this)(r.x() + r.width()) - x, (*this)(r.y() + r.height()) - y};
}

ScreenScale scale_for_density(int dots_per_inch) {
    ScreenScale m;
    m.font_height = mul_div(11, dots_per_inch, 96);
    // The text height is the substitute font's own, as FreeType measures it.
    const platform::RasterFont font("Liberation Sans", platform::liberation_sans_regular_data(), m.font_height);
    m.text_height = font.cell_height();
    return m;
}

int screen_density() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? int(std::lround(screen->logicalDotsPerInch())) : 96;
}
