#pragma once
#include <QRect>

#include "Unit1/form/layout.h"

// A box of the density rule (form::scaled) as Qt's rectangle.
inline QRect as_rect(const form::Box& b) { return {b.left, b.top, b.width, b.height}; }

// The scale for a density, with the text height the substitute font has there.
form::Scale scale_for_density(int dots_per_inch);
// The density the window is drawn for: the primary screen's logical density.
int screen_density();
