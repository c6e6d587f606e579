/*
 * Computes a font's text height straight from the file's bytes. text_height finds the head and
 * hhea tables through the directory, reads the em size, ascender and descender, scales them in
 * fixed point and rounds both outward. The numbers are read through big_endian, whose range check
 * turns a truncated file into an exception.
 */
#include "raster/font_metrics.h"

#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>

namespace platform {

namespace {

std::uint32_t big_endian(std::span<const unsigned char> file, std::size_t at, int bytes) {
    if (at + std::size_t(bytes) > file.size()) throw std::runtime_error("the font file is cut short");
    std::uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v = (v << 8) | file[at + std::size_t(i)];
    return v;
}

// Where a table starts, from the file's table directory.
std::size_t table(std::span<const unsigned char> file, const char* tag) {
    const std::uint32_t count = big_endian(file, 4, 2);
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::size_t entry = 12 + 16 * std::size_t(i);
        if (entry + 4 <= file.size() && std::memcmp(file.data() + entry, tag, 4) == 0)
            return big_endian(file, entry + 8, 4);
    }
    throw std::runtime_error(std::string("the font has no ") + tag + " table");
}

// FreeType's 16.16 fixed-point operations, rounding as it does.
std::int64_t mul_fix(std::int64_t a, std::int64_t b) {
    // The magnitudes are multiplied and the sign put back afterwards, so halves round away from
    // zero for either sign.
    const bool negative = (a < 0) != (b < 0);
    const std::int64_t c = ((a < 0 ? -a : a) * (b < 0 ? -b : b) + 0x8000) >> 16;
    return negative ? -c : c;
}

std::int64_t div_fix(std::int64_t a, std::int64_t b) { return ((a << 16) + (b >> 1)) / b; }

}  // namespace

int text_height(std::span<const unsigned char> font_file, int pixel_height) {
    const std::size_t head = table(font_file, "head");
    const std::size_t hhea = table(font_file, "hhea");
    const std::int64_t units_per_em = big_endian(font_file, head + 18, 2);
    if (units_per_em == 0) throw std::runtime_error("the font has no units per em");
    // The cast restores the sign of a 16-bit value: 0xFE00 is -512, not 65024.
    const std::int64_t ascender = std::int16_t(big_endian(font_file, hhea + 4, 2));
    const std::int64_t descender = std::int16_t(big_endian(font_file, hhea + 6, 2));
    // 26.6 pixels: the ascender rounded up, the descender down.
    const std::int64_t y_scale = div_fix(std::int64_t(pixel_height) * 64, units_per_em);
    // Clearing the low six bits rounds down to a whole pixel, and adding 63 first makes that up:
    // 650 becomes 704, or 11 pixels, while a descender of -150 becomes -192, or -3, for a height
    // of 14.
    const std::int64_t ascent = (mul_fix(ascender, y_scale) + 63) & ~std::int64_t(63);
    const std::int64_t descent = mul_fix(descender, y_scale) & ~std::int64_t(63);
    return int((ascent - descent) / 64);
}

}  // namespace platform
