#pragma once
#include <windows.h>

namespace win32 {

// The form's font, standing in for 8-point "MS Sans Serif": Liberation Sans
// carried inside the program and made known to this process only, so the
// window looks and measures the same as on Linux whatever is installed.
void load_form_fonts();
// The face with a character height of height pixels, smoothed as the face
// asks, or in black and white only.
HFONT create_form_font(int height, bool bold, bool smoothed = true);
// Ascent + descent of the regular face at that character height, as the
// density rule measures it.
int text_height(int height);

}  // namespace win32
