#pragma once
#include <memory>
#include <string>

#include "raster/bitmap.h"

namespace platform {

// A GIF file read a frame at a time, each frame as a viewer shows it: drawn
// over the one before (its transparent pixels leave those as they were, a
// frame to be disposed of is cleared first). Pixels nothing has drawn yet
// are 0 (transparent black), so that they differ from any colour of a
// picture. Throws std::runtime_error with giflib's or the system's reason.
class GifReader {
public:
    explicit GifReader(const std::string& path);  // UTF-8
    ~GifReader();
    GifReader(const GifReader&) = delete;
    GifReader& operator=(const GifReader&) = delete;

    int width() const;
    int height() const;
    // The next frame, or none after the last; valid until the next call.
    const Bitmap* next_frame();

    struct Decoding;

private:
    std::unique_ptr<Decoding> decoding_;
};

}  // namespace platform
