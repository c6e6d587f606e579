#pragma once
// PNG chunks made by hand, their CRCs right, to build files the encoder
// never writes: text before the header's end, thousands of chunks, damage.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace png_chunks {

using Bytes = std::vector<unsigned char>;

inline std::uint32_t crc(const unsigned char* p, std::size_t n) {
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < n; ++i) {
        c ^= p[i];
        for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    }
    return c ^ 0xFFFFFFFFu;
}

inline void put32(unsigned char* at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) at[i] = static_cast<unsigned char>(v >> (24 - 8 * i));
}

// Made at its full size first: GCC 12 for Windows warns wrongly of inserts
// into a growing vector.
inline Bytes chunk(std::string_view type, std::string_view data) {
    Bytes b(12 + data.size());
    put32(b.data(), std::uint32_t(data.size()));
    std::copy(type.begin(), type.end(), b.begin() + 4);
    std::copy(data.begin(), data.end(), b.begin() + 8);
    put32(b.data() + 8 + data.size(), crc(b.data() + 4, 4 + data.size()));
    return b;
}

inline Bytes text_chunk(std::string_view keyword, std::string_view text) {
    return chunk("tEXt", std::string(keyword) + '\0' + std::string(text));
}

// A PNG split after its signature and header (IHDR), to splice chunks in.
struct Split {
    Bytes head;  // the signature and IHDR
    Bytes rest;
};
inline Split split_after_header(const Bytes& png) {
    const std::size_t end = 8 + 25;
    return {Bytes(png.begin(), png.begin() + end), Bytes(png.begin() + end, png.end())};
}

inline Bytes joined(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

}  // namespace png_chunks
