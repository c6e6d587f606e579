#pragma once
#include <QRect>

#include "Unit1/form/form_behaviour.h"

// The density rule (form::Scale) for Qt's rectangles: left and top are
// scaled, and so are right and bottom, so that neighbouring controls stay
// neighbours.
QRect scaled(const form::Scale& scale, const QRect& r);
QSize scaled(const form::Scale& scale, const QSize& s);
inline QRect as_rect(const form::Box& b) { return {b.left, b.top, b.width, b.height}; }

// The scale for a density, with the text height the substitute font has there.
form::Scale scale_for_density(int dots_per_inch);
// The density the window is drawn for: the primary screen's logical density.
int screen_density();
