#pragma once
// The renderer's PNG and GIF files read back with libpng and giflib, so that
// the tests compare pixels without a GUI toolkit.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "raster/bitmap.h"

struct GifFile {
    std::vector<platform::Bitmap> frames;
    std::vector<int> delays_cs;  // each frame's delay, in hundredths of a second
    bool loops_forever = false;  // a NETSCAPE2.0 block with a count of 0
};

// Both throw std::runtime_error naming the file and what is wrong with it.
platform::Bitmap read_png(const std::filesystem::path& path);
GifFile read_gif(const std::filesystem::path& path);
// The same for a PNG in memory (the name is for the message).
platform::Bitmap decode_png(std::span<const unsigned char> bytes, const std::string& name = "PNG");

// How a PNG stores its pixels, from its IHDR and PLTE chunks.
struct PngLayout {
    int bit_depth = 0;
    int color_type = 0;                    // 2 RGB, 3 indexed
    std::vector<platform::Color> palette;  // PLTE's colours in order; empty without one
};
// Throws std::runtime_error for bytes that are not a PNG's chunks.
PngLayout png_layout(std::span<const unsigned char> bytes);
PngLayout png_layout(const std::filesystem::path& path);

// The w x h part of a bitmap whose top left corner is (x, y).
platform::Bitmap crop(const platform::Bitmap& bitmap, int x, int y, int w, int h);
// Each pixel a square of scale x scale.
platform::Bitmap magnify(const platform::Bitmap& bitmap, int scale);
