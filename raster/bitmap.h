/*
 * Holds a picture as one vector of colors, row after row without padding, so a row pointer plus x
 * reaches a pixel. Pixel and row access check no bounds: callers clip or ask contains first.
 */
#pragma once
#include <cstdint>
#include <vector>

#include "raster/color.h"

namespace platform {

// A picture of fixed size, every pixel white when created.
class Bitmap {
public:
    Bitmap(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    // A negative coordinate wraps to a huge unsigned value, so one comparison per axis rejects
    // both sides: -1 becomes 4294967295.
    bool contains(int x, int y) const { return unsigned(x) < unsigned(width_) && unsigned(y) < unsigned(height_); }
    Color pixel(int x, int y) const { return pixels_[index(x, y)]; }
    void set_pixel(int x, int y, Color c) { pixels_[index(x, y)] = c; }
    Color* row(int y) { return pixels_.data() + std::size_t(y) * std::size_t(width_); }
    const Color* row(int y) const { return pixels_.data() + std::size_t(y) * std::size_t(width_); }
    const Color* data() const { return pixels_.data(); }
    int bytes_per_line() const { return width_ * int(sizeof(Color)); }

    bool operator==(const Bitmap&) const = default;

private:
    std::size_t index(int x, int y) const { return std::size_t(y) * std::size_t(width_) + std::size_t(x); }

    int width_;
    int height_;
    std::vector<Color> pixels_;
};

}  // namespace platform
