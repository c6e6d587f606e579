#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "raster/byte_source.h"
#include "raster/color.h"

namespace platform {

// A PNG read a row at a time from a source, so that a picture of any size is
// compared with only a row held. Every colour type is given as 0xAARRGGBB:
// opaque pixels as the bitmap holds them, transparency in the alpha byte. An
// interlaced PNG, which Orvenit never writes and which cannot be read a row
// at a time, is refused. Throws std::runtime_error with libpng's reason, or
// what the source threw.
class PngReader {
public:
    // A PNG wider or higher than the most given is refused before its rows
    // are made room for.
    explicit PngReader(ByteSource& source, std::uint32_t most_width = 0x7FFFFFFF,
                       std::uint32_t most_height = 0x7FFFFFFF);
    ~PngReader();
    PngReader(const PngReader&) = delete;
    PngReader& operator=(const PngReader&) = delete;

    std::uint32_t width() const { return width_; }
    std::uint32_t height() const { return height_; }
    // The next row: width() pixels.
    void read_row(Color* pixels);
    // After the last row: the rest of the file, its checksums checked.
    void finish();
    // The first chunk of an animation (APNG's acTL, fcTL or fdAT) met so far,
    // which viewers that know APNG show in place of the image; empty when none.
    const std::string& animation_chunk() const;

    struct Decoding;

private:
    std::unique_ptr<Decoding> decoding_;
    std::uint32_t width_ = 0, height_ = 0;
    std::uint32_t next_row_ = 0;
};

}  // namespace platform
