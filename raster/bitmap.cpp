/*
 * Refuses a size without pixels before allocating, and multiplies the sides in size_t rather than
 * int.
 */
#include "raster/bitmap.h"

#include <stdexcept>

namespace platform {

Bitmap::Bitmap(int width, int height) : width_(width), height_(height) {
    if (width <= 0 || height <= 0) throw std::invalid_argument("bitmap size must be positive");
    pixels_.assign(std::size_t(width) * std::size_t(height), clWhite);
}

}  // namespace platform
