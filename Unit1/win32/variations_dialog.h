#pragma once
#include <windows.h>

#include <optional>

#include "picture/recipe.h"
#include "raster/color.h"

namespace win32 {

// "Variácie": the next nine variations of the picture a recipe describes,
// in a modal window of its own centred on owner, with Orvenit's icon, each a
// button named "Variácia k" showing the exact picture, in the columns and
// rows and at the whole magnification that fit the screen (form::grid_shape;
// the cells scroll where even those do not fit). A click, Space, its number
// key 1–9 or the arrows and Enter pick one; "Ďalšie" shows the nine after
// them; "Zavrieť", Escape or closing picks none. The grid draws on a picture and a random sequence
// of its own (form::VariationGrid), so nothing of the owner's changes until
// the recipe picked is drawn there. Caption text in text_color, as the
// owner's picture draws it.
std::optional<orvenit::Recipe> pick_variation(HWND owner, const orvenit::Recipe& picture, platform::Color text_color);

}  // namespace win32
