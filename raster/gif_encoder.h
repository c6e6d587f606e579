#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "raster/bitmap.h"
#include "raster/byte_sink.h"

namespace platform {

// The most rows or columns a GIF holds: its sizes are 16-bit words.
inline constexpr std::uint64_t gif_largest_side = 65535;

// The colors of an animation's frames, numbered in order of first
// appearance (frame by frame, row by row), so that the same frames give the
// same bytes. A GIF holds at most 256; GifWriter refuses more.
class GifPalette {
public:
    void add(const Bitmap& frame);
    std::size_t size() const { return colors_.size(); }
    const std::vector<Color>& colors() const { return colors_; }
    int index(Color c) const { return index_.at(c); }

private:
    std::unordered_map<Color, int> index_;
    std::vector<Color> colors_;
};

// A looping animated GIF written to a sink a frame at a time, so that only
// one frame is ever held. Each frame has the size given, magnified scale
// times by repeating pixels, and stays delay_cs hundredths of a second (GIF's
// unit). The colors are kept exactly: one global palette, every color of
// every frame in it. Bad arguments throw std::invalid_argument naming them, a
// failure inside giflib std::runtime_error with its reason (std::bad_alloc
// for a lack of memory), and whatever the sink throws passes on as it came.
// A comment, if given, goes into a comment extension before the first frame.
class GifWriter {
public:
    GifWriter(ByteSink& sink, int width, int height, int scale, const GifPalette& palette, int delay_cs,
              const std::string& comment = {});
    ~GifWriter();
    GifWriter(const GifWriter&) = delete;
    GifWriter& operator=(const GifWriter&) = delete;

    // The next frame, of the size given and only of the palette's colors.
    void write_frame(const Bitmap& frame);
    // After the last frame: the end of the file.
    void finish();

    struct Output;

private:
    std::unique_ptr<Output> output_;
    const GifPalette& palette_;
    int width_, height_, scale_;
    std::vector<unsigned char> control_;  // each frame's graphics control block
    std::vector<unsigned char> line_;     // one magnified row of indices
};

// The frames as one animation complete in memory, as GifWriter writes it.
// The frames must all have the same size; otherwise, or when they are none or
// missing, std::invalid_argument names the problem.
std::vector<unsigned char> encode_gif(const std::vector<const Bitmap*>& frames, int scale, int delay_cs);

}  // namespace platform
