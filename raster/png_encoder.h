#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "raster/bitmap.h"
#include "raster/byte_sink.h"

namespace platform {

// The most rows or columns a PNG holds (2^31 - 1); libpng is set up to
// write that many, beyond its default limit of a million.
inline constexpr std::uint64_t png_largest_side = 0x7FFFFFFF;

// Every PNG is compressed at zlib's level 6 with its default strategy,
// whatever its size. Measured on the picture at x 1 to x 8 and on the
// contact sheets, counting a byte as worth a microsecond of CPU time, no
// step above 6 pays at any size (level 9 takes ten to twenty times the time
// for 4-9 % at x 1), and below 6 nothing is the better trade on both the
// first picture and the sheets (docs/benchmarks.md; bench/png_compression
// FILE levels). The same zlib everywhere (Windows builds Debian's source of
// it) makes the same bytes from the same level.
inline constexpr int png_compression_level = 6;

// The most colours a palette PNG holds.
inline constexpr std::size_t png_largest_palette = 256;

// A tEXt chunk: a keyword (1 to 79 Latin-1 characters) and its text.
struct PngText {
    std::string keyword;
    std::string text;
};

// A PNG written to a sink a row at a time, so that only one row is ever
// held: each row given is magnified scale times, its pixels and the row
// itself repeated. The same bytes as encode_png gives for the same rows.
//
// With a palette (1 to 256 colours, each once) it is an indexed PNG of the
// smallest bit depth that numbers them (1, 2, 4 or 8), the palette written
// in the order given; a pixel of any other colour is refused
// (std::invalid_argument, nothing of the row written). Without one it is
// 8-bit RGB. The palette is declared before the first row because the rows
// are never all held at once. The texts go into tEXt chunks, in the order
// given, after the palette and before the image data.
//
// Throws std::invalid_argument for a size beyond png_largest_side or a
// palette that is not one, std::bad_alloc when memory runs out,
// std::runtime_error with libpng's reason for anything else, and whatever
// the sink throws.
class PngWriter {
public:
    // width and height before magnification.
    PngWriter(ByteSink& sink, std::uint32_t width, std::uint32_t height, int scale, std::span<const Color> palette = {},
              std::span<const PngText> texts = {});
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
    void pack_indexed(const Color* pixels);
    void pack_rgb(const Color* pixels);
    unsigned index_of(Color c);

    std::vector<unsigned char> row_;       // one magnified row as the file holds it
    std::vector<unsigned char> previous_;  // the row before, to see a repeat
    bool have_previous_ = false;
    std::vector<Color> palette_;          // empty for RGB
    std::vector<unsigned char> indices_;  // the given row's palette indices
    std::unique_ptr<Encoding> encoding_;
    std::uint32_t width_;
    int scale_;
    int depth_ = 8;            // bits a pixel of the palette takes
    Color last_color_ = 0;     // the colour looked up last, and its index:
    unsigned last_index_ = 0;  // rows are long runs of one colour
};

// The colours of the bitmap, ascending, when there are at most
// png_largest_palette of them; none when there are more.
std::vector<Color> png_palette_of(const Bitmap& bitmap);

// The bitmap as a complete PNG file in memory, magnified scale times:
// indexed on its own colours (png_palette_of) when it has few, RGB else.
std::vector<unsigned char> encode_png(const Bitmap& bitmap, int scale = 1);
// The same with a palette declared (empty: RGB) and texts, as PngWriter takes them.
std::vector<unsigned char> encode_png(const Bitmap& bitmap, int scale, std::span<const Color> palette,
                                      std::span<const PngText> texts = {});

}  // namespace platform
