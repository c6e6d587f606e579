#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/bitmap.h"
#include "platform/byte_sink.h"

namespace platform {

// The most rows or columns a PNG holds (2^31 - 1); libpng is set up to
// write that many, beyond its default limit of a million.
inline constexpr std::uint64_t png_largest_side = 0x7FFFFFFF;

// A PNG (8-bit RGB) written to a sink a row at a time, so that only one row
// is ever held: each row given is magnified scale times, its pixels and the
// row itself repeated. The same bytes as encode_png gives for the same rows.
// Throws std::invalid_argument for a size beyond png_largest_side,
// std::bad_alloc when memory runs out, std::runtime_error with libpng's
// reason for anything else, and whatever the sink throws.
class PngWriter {
public:
    // width and height before magnification.
    PngWriter(ByteSink& sink, std::uint32_t width, std::uint32_t height, int scale);
    ~PngWriter();
    PngWriter(const PngWriter&) = delete;
    PngWriter& operator=(const PngWriter&) = delete;

    // The next row: width pixels.
    void write_row(const Color* pixels);
    // After the last row: the end of the file.
    void finish();

    struct Encoding;

private:
    [[noreturn]] void fail();

    std::vector<unsigned char> row_;  // one magnified row
    std::unique_ptr<Encoding> encoding_;
    std::uint32_t width_;
    int scale_;
};

// The bitmap as a complete PNG file in memory, magnified scale times.
std::vector<unsigned char> encode_png(const Bitmap& bitmap, int scale = 1);

}  // namespace platform
