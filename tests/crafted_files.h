#pragma once
// Files Orvenit never writes, made from ones it does: a PNG's chunks added
// or its header changed (their CRCs right), a GIF's blocks changed in place.
// What a hostile file does is stated by how it is made, not by bytes edited
// by hand.
#include <cstdint>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/png_chunks.h"

namespace crafted {

using png_chunks::Bytes;

// Big-endian 32-bit values, as PNG chunks hold them.
inline std::string be32(std::initializer_list<std::uint32_t> values) {
    std::string out;
    for (const std::uint32_t v : values)
        for (int i = 3; i >= 0; --i) out += char(v >> (8 * i));
    return out;
}

// The PNG with its header's size and interlacing set, its CRC made right.
inline Bytes png_header_set(Bytes png, std::uint32_t width, std::uint32_t height, bool interlaced) {
    png_chunks::put32(&png[16], width);
    png_chunks::put32(&png[20], height);
    png[28] = interlaced ? 1 : 0;
    png_chunks::put32(&png[29], png_chunks::crc(&png[12], 17));
    return png;
}

// The PNG with chunks before its first image data, or before its end.
inline Bytes png_before(const Bytes& png, const char* type, const Bytes& chunks) {
    const std::string text(png.begin(), png.end());
    const std::size_t at = text.find(type) - 4;
    Bytes out(png.begin(), png.begin() + std::ptrdiff_t(at));
    out.insert(out.end(), chunks.begin(), chunks.end());
    out.insert(out.end(), png.begin() + std::ptrdiff_t(at), png.end());
    return out;
}

// The PNG with its recipe's text chunk holding line instead.
inline Bytes png_recipe_replaced(const Bytes& png, const std::string& line) {
    const std::string text(png.begin(), png.end());
    const std::size_t at = text.find(std::string("tEXtorvenit-recipe") + '\0') - 4;
    const std::size_t end = at + 12 +
                            ((std::size_t(png[at]) << 24) | (std::size_t(png[at + 1]) << 16) |
                             (std::size_t(png[at + 2]) << 8) | png[at + 3]);
    Bytes out(png.begin(), png.begin() + std::ptrdiff_t(at));
    const Bytes replaced = png_chunks::text_chunk("orvenit-recipe", line);
    out.insert(out.end(), replaced.begin(), replaced.end());
    out.insert(out.end(), png.begin() + std::ptrdiff_t(end), png.end());
    return out;
}

// The offsets of a GIF's blocks: each graphic control extension's packed
// byte, and each image descriptor.
struct GifBlocks {
    std::vector<std::size_t> controls;  // the packed byte (disposal in bits 2-4)
    std::vector<std::size_t> images;    // the descriptor's 0x2C
};
inline GifBlocks gif_blocks(const Bytes& gif) {
    GifBlocks blocks;
    std::size_t at = 13;
    if (gif.at(10) & 0x80) at += 3 * (std::size_t(2) << (gif[10] & 7));
    const auto skip_sub_blocks = [&] {
        while (gif.at(at) != 0) at += 1 + gif[at];
        ++at;
    };
    while (gif.at(at) != 0x3B) {
        if (gif[at] == 0x21) {
            if (gif.at(at + 1) == 0xF9) blocks.controls.push_back(at + 3);
            at += 2;
            skip_sub_blocks();
        } else if (gif[at] == 0x2C) {
            blocks.images.push_back(at);
            const unsigned char flags = gif.at(at + 9);
            at += 10;
            if (flags & 0x80) at += 3 * (std::size_t(2) << (flags & 7));
            ++at;  // the LZW code size
            skip_sub_blocks();
        } else {
            throw std::runtime_error("not a GIF block");
        }
    }
    return blocks;
}

// Every frame of the GIF disposed of as given (0 to 3).
inline Bytes gif_disposed(Bytes gif, int disposal) {
    for (const std::size_t at : gif_blocks(gif).controls)
        gif[at] = static_cast<unsigned char>((gif[at] & ~0x1C) | (disposal << 2));
    return gif;
}

// The GIF's first frame said to be width x height, its pixels as they were.
inline Bytes gif_frame_size(Bytes gif, int width, int height) {
    const std::size_t at = gif_blocks(gif).images.at(0);
    gif[at + 5] = static_cast<unsigned char>(width & 0xFF);
    gif[at + 6] = static_cast<unsigned char>(width >> 8);
    gif[at + 7] = static_cast<unsigned char>(height & 0xFF);
    gif[at + 8] = static_cast<unsigned char>(height >> 8);
    return gif;
}

}  // namespace crafted
