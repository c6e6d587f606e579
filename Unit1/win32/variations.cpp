// "Variácie…" and Ctrl+G in the Win32 window: the grid, and the variation
// picked made the window's picture.
#include "Unit1/form/variations.h"
#include "Unit1/win32/Unit1.h"
#include "Unit1/win32/variations_dialog.h"

namespace win32 {

void TForm1::open_variations() {
    // Drawn once, as a pasted recipe is: one step of the window's picture.
    if (const std::optional<orvenit::Recipe> picked = pick_variation(window_, recipe(), canvas().font_color))
        show_recipe(*picked);
}

}  // namespace win32
