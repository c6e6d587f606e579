#pragma once
#include <windows.h>

#include <optional>

#include "picture/recipe.h"
#include "raster/color.h"

namespace win32 {

// "Variácie": the next nine variations of the picture a recipe describes,
// three by three, in a modal window of its own over owner, each a button
// named "Variácia k" showing the exact picture at the largest whole
// magnification that fits the screen. A click, Space, its number key 1–9 or
// the arrows and Enter pick one; "Ďalšie" shows the nine after them; Escape
// or closing picks none. The grid draws on a picture and a random sequence
// of its own (form::VariationGrid), so nothing of the owner's changes until
// the recipe picked is drawn there. Caption text in text_color, as the
// owner's picture draws it.
std::optional<orvenit::Recipe> pick_variation(HWND owner, const orvenit::Recipe& picture, platform::Color text_color);

}  // namespace win32
