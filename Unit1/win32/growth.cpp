// "Ako rastie…" and Ctrl+R in the Win32 window: how the picture grows.
#include "Unit1/win32/Unit1.h"
#include "Unit1/win32/growth_dialog.h"

namespace win32 {

void TForm1::open_growth() { show_growth(window_, recipe(), canvas().font_color, magnification()); }

}  // namespace win32
