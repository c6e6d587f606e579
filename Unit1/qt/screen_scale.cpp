/*
 * Turns a screen density into the form's scale: the density gives the font height, and the font
 * made at that height gives the text height.
 */
#include "Unit1/qt/screen_scale.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

#include "raster/fonts.h"
#include "platform_freetype/raster_font.h"

form::Scale scale_for_density(int dots_per_inch) {
    form::Scale m;
    m.font_height = form::font_height_for_density(dots_per_inch);
    // The text height is the substitute font's own, as FreeType measures it.
    const platform::RasterFont font("Liberation Sans", platform::liberation_sans_regular_data(), m.font_height);
    m.text_height = font.cell_height();
    return m;
}

int screen_density() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // With no primary screen the density is 96.
    return screen ? int(std::lround(screen->logicalDotsPerInch())) : 96;
}
