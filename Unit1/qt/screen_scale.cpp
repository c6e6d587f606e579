#include "Unit1/qt/screen_scale.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>
#include <cstdint>

#include "Unit1/form_behaviour.h"
#include "platform/fonts.h"
#include "platform_freetype/raster_font.h"

int mul_div(int a, int b, int c) { return form::mul_div(a, b, c); }

int ScreenScale::operator()(int v) const { return form::Scale{font_height, text_height}(v); }

QRect ScreenScale::operator()(const QRect& r) const {
    const int x = (*this)(r.x()), y = (*this)(r.y());
    return {x, y, (*this)(r.x() + r.width()) - x, (*this)(r.y() + r.height()) - y};
}

ScreenScale scale_for_density(int dots_per_inch) {
    ScreenScale m;
    m.font_height = form::font_height_for_density(dots_per_inch);
    // The text height is the substitute font's own, as FreeType measures it.
    const platform::RasterFont font("Liberation Sans", platform::liberation_sans_regular_data(), m.font_height);
    m.text_height = font.cell_height();
    return m;
}

int screen_density() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? int(std::lround(screen->logicalDotsPerInch())) : 96;
}
