#pragma once
#include <vector>

#include "platform/bitmap.h"

namespace platform {

// The bitmap as a complete PNG file in memory (8-bit RGB), magnified scale
// times by repeating pixels. Throws std::runtime_error with libpng's reason.
std::vector<unsigned char> encode_png(const Bitmap& bitmap, int scale = 1);

}  // namespace platform
