#pragma once
// Texts deflated by zlib, as other programs write a PNG's zTXt and
// compressed iTXt chunks.
#include <string>
#include <string_view>

#include <zlib.h>

inline std::string deflated(std::string_view text) {
    uLongf size = compressBound(uLong(text.size()));
    std::string out(size, '\0');
    compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(text.data()),
              uLong(text.size()), 9);
    out.resize(size);
    return out;
}
