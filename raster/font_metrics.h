#pragma once
#include <span>

namespace platform {

// A TrueType face's text height (ascent + descent, whole pixels) at a pixel
// height, exactly as FreeType measures it: the horizontal header's ascender
// rounded up and its descender rounded down in FreeType's fixed-point steps.
// Windows' GDI rounds both to nearest and may say one pixel less, which
// would shrink the window by the density rule; this keeps it the same on
// every platform. Throws std::runtime_error when the file is not a TrueType
// face with those tables.
int text_height(std::span<const unsigned char> font_file, int pixel_height);

}  // namespace platform
