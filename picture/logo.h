#pragma once
#include "raster/bitmap.h"

namespace orvenit {

// The maker's mark as a logo_side x logo_side picture: a small plant of our
// own lines.
inline constexpr int logo_side = 64;
platform::Bitmap draw_logo();

// The logo as a square icon of size pixels (1 .. 1024): the 64 x 64 drawing
// magnified by repeating pixels, then shrunk by averaging whole blocks, so
// that no pixel is resampled by a fraction. 128 and 256 are the drawing
// magnified 2 and 4 times; 16 and 32 average 4 x 4 and 2 x 2 blocks; 48
// averages 4 x 4 blocks of the drawing magnified 3 times.
platform::Bitmap draw_logo_icon(int size);

// The maker's mark as text, after "Orvenit / " in the window's caption.
inline constexpr const char* makers_mark = "Klíčok";

}  // namespace orvenit
