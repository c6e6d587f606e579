#pragma once
#include <windows.h>

#include "picture/recipe.h"
#include "raster/color.h"

namespace win32 {

// "Ako rastie…": the picture a recipe describes as it stands after each
// drawing of its redraw, in a modal window of its own over owner, at the
// owner's magnification (or the largest below it that fits the screen),
// the current line's end point ringed over the picture, never in it, and
// the step's words below (form::GrowthView). Space plays and pauses, Left
// and Right step a drawing (with Ctrl a segment, with Shift a plant), Home
// and End go to the start and the end, on the picture and on the scrubber;
// a speed control sets how fast it plays; Escape or closing ends it. It
// draws on a picture and a random sequence of its own, so nothing of the
// owner's changes. Captions in text_color, as the owner's picture draws them.
void show_growth(HWND owner, const orvenit::Recipe& picture, platform::Color text_color, int magnification);

}  // namespace win32
