#pragma once
// The renderer's PNG and GIF files read back with libpng and giflib, so that
// the tests compare pixels without a GUI toolkit.
#include <filesystem>
#include <vector>

#include "platform/bitmap.h"

struct GifFile {
    std::vector<platform::Bitmap> frames;
    std::vector<int> delays_cs;  // each frame's delay, in hundredths of a second
    bool loops_forever = false;  // a NETSCAPE2.0 block with a count of 0
};

// Both throw std::runtime_error naming the file and what is wrong with it.
platform::Bitmap read_png(const std::filesystem::path& path);
GifFile read_gif(const std::filesystem::path& path);

// The w x h part of a bitmap whose top left corner is (x, y).
platform::Bitmap crop(const platform::Bitmap& bitmap, int x, int y, int w, int h);
