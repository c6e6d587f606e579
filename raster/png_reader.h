#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "raster/color.h"

namespace platform {

// A PNG file read a row at a time, so that a picture of any size is compared
// with only a row held (an interlaced one, which Orvenit never writes, is read
// whole). Every colour type is given as 0xAARRGGBB: opaque pixels as the
// bitmap holds them, transparency in the alpha byte. Throws
// std::runtime_error with libpng's or the system's reason.
class PngReader {
public:
    explicit PngReader(const std::string& path);  // UTF-8
    ~PngReader();
    PngReader(const PngReader&) = delete;
    PngReader& operator=(const PngReader&) = delete;

    std::uint32_t width() const { return width_; }
    std::uint32_t height() const { return height_; }
    // The next row: width() pixels.
    void read_row(Color* pixels);
    // After the last row: the rest of the file, its checksums checked.
    void finish();

    struct Decoding;

private:
    std::unique_ptr<Decoding> decoding_;
    std::uint32_t width_ = 0, height_ = 0;
    std::vector<Color> whole_;  // an interlaced image, read at once
    std::uint32_t next_row_ = 0;
};

}  // namespace platform
