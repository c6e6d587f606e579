#pragma once
#include <memory>
#include <string>

#include "raster/bitmap.h"
#include "raster/byte_source.h"

namespace platform {

// A GIF file read a frame at a time, each frame as a viewer shows it: drawn
// over the one before (its transparent pixels leave those as they were, a
// frame to be disposed of is cleared first). Pixels nothing has drawn yet
// are 0 (transparent black), so that they differ from any colour of a
// picture. A frame reaching beyond the screen is refused before it is
// decoded (viewers differ on it, and its size is unbounded by the screen's).
// Throws std::runtime_error with giflib's reason, or what the source threw.
class GifReader {
public:
    // A screen wider or higher than the most given is refused before it is
    // made room for.
    explicit GifReader(ByteSource& source, int most_width = 65535, int most_height = 65535);
    ~GifReader();
    GifReader(const GifReader&) = delete;
    GifReader& operator=(const GifReader&) = delete;

    int width() const;
    int height() const;
    // The next frame, or none after the last; valid until the next call.
    const Bitmap* next_frame();
    // The first way met so far in which viewers may show the frames otherwise
    // than as read: a disposal Orvenit never writes ("frame 2 is disposed of
    // to the frame before it"); empty when none.
    const std::string& shown_otherwise() const;

    struct Decoding;

private:
    std::unique_ptr<Decoding> decoding_;
};

}  // namespace platform
