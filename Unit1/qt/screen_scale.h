#pragma once
#include <QRect>

// How the form follows the screen's density, as designed at 96 pixels per
// inch with a text height of 13: the form font's character height (11 pixels)
// is multiplied by density / 96; if the font's text height (ascent + descent)
// then differs from 13, every control's position and size and the client area
// are scaled by text height / 13. The window itself stays where it is placed.
struct ScreenScale {
    int font_height = 11;  // character height of the form font, in pixels
    int text_height = 13;  // its ascent + descent

    static constexpr int design_text_height = 13;

    int operator()(int v) const;
    // Left and top are scaled, and so are right and bottom, so that
    // neighbouring controls stay neighbours.
    QRect operator()(const QRect& r) const;
    QSize operator()(const QSize& s) const { return {(*this)(s.width()), (*this)(s.height())}; }
    bool changes() const { return text_height != design_text_height; }
};

// Windows' MulDiv: a * b / c rounded half away from zero.
int mul_div(int a, int b, int c);

ScreenScale scale_for_density(int dots_per_inch);
// The density the window is drawn for: the primary screen's logical density.
int screen_density();
