#pragma once
// PNG chunks made by hand, their CRCs right, to build files the encoder
// never writes: text before the header's end, thousands of chunks, damage.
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

inline void put32(Bytes& b, std::uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) b.push_back(static_cast<unsigned char>(v >> s));
}

inline Bytes chunk(std::string_view type, std::string_view data) {
    Bytes b;
    // Room made at once: mingw-w64's GCC 12 warns falsely (-Wstringop-overflow)
    // of the inserts into a vector that grows from four bytes.
    b.reserve(4 + type.size() + data.size() + 4);
    put32(b, std::uint32_t(data.size()));
    b.insert(b.end(), type.begin(), type.end());
    b.insert(b.end(), data.begin(), data.end());
    put32(b, crc(b.data() + 4, b.size() - 4));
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
