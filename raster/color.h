#pragma once
#include <cstdint>

namespace platform {

// 0xFFRRGGBB, the layout of QImage::Format_RGB32, so a bitmap can be shown
// or saved without converting it.
using Color = std::uint32_t;

constexpr Color rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return 0xFF000000u | (Color(r) << 16) | (Color(g) << 8) | Color(b);
}

constexpr Color clBlack = rgb(0, 0, 0);
constexpr Color clWhite = rgb(255, 255, 255);
constexpr Color clSilver = rgb(192, 192, 192);
constexpr Color clBlue = rgb(0, 0, 255);

}  // namespace platform
