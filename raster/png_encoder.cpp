#include "raster/png_encoder.h"

#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>

namespace platform {

struct PngWriter::Encoding {
    ByteSink& sink;
    png_structp png = nullptr;
    png_infop info = nullptr;
    std::string error;                // libpng's reason
    std::exception_ptr sink_failure;  // what the sink threw
    bool out_of_memory = false;

    explicit Encoding(ByteSink& s) : sink(s) {}
    Encoding(const Encoding&) = delete;
    Encoding& operator=(const Encoding&) = delete;
    ~Encoding() {
        if (png) png_destroy_write_struct(&png, info ? &info : nullptr);
    }
};

namespace {

using Encoding = PngWriter::Encoding;

Encoding& encoding_of(png_structp png) { return *static_cast<Encoding*>(png_get_error_ptr(png)); }

void append(png_structp png, png_bytep data, png_size_t length) {
    Encoding& e = encoding_of(png);
    try {
        e.sink.write({data, length});
    } catch (...) {
        e.sink_failure = std::current_exception();
    }
    // No exception may cross libpng's C frames; the error leaves them by
    // longjmp, outside the handler.
    if (e.sink_failure) png_error(png, "the output failed");
}

void no_flush(png_structp) {}

[[noreturn]] void on_error(png_structp png, png_const_charp message) {
    encoding_of(png).error = message ? message : "libpng failed";
    png_longjmp(png, 1);
}

// Warnings would be chatter on standard error; an encoder that only writes
// memory has nothing to warn about that matters.
void on_warning(png_structp, png_const_charp) {}

// Every allocation of libpng and its zlib, so that a failed one is known as
// a lack of memory whatever words libpng finds for it.
png_voidp allocate(png_structp png, png_alloc_size_t size) {
    png_voidp p = std::malloc(size);
    if (!p) encoding_of(png).out_of_memory = true;
    return p;
}

void release(png_structp, png_voidp p) { std::free(p); }

// The smallest depth PNG allows for indices below count.
int depth_for(std::size_t count) {
    if (count <= 2) return 1;
    if (count <= 4) return 2;
    if (count <= 16) return 4;
    return 8;
}

std::string color_text(Color c) {
    char text[8];
    std::snprintf(text, sizeof text, "#%06X", unsigned(c & 0xFFFFFFu));
    return text;
}

// The header and the palette, if any (none: RGB); false when libpng failed.
// Apart from the constructor, so that nothing there lives across setjmp.
bool start(Encoding& e, png_uint_32 width, png_uint_32 height, int depth, const png_color* palette, int colors,
           png_text* texts, int text_count) {
    if (setjmp(png_jmpbuf(e.png))) return false;
    png_set_write_fn(e.png, &e, append, no_flush);
    png_set_user_limits(e.png, png_uint_32(png_largest_side), png_uint_32(png_largest_side));
    png_set_IHDR(e.png, e.info, width, height, depth, colors ? PNG_COLOR_TYPE_PALETTE : PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (colors) png_set_PLTE(e.png, e.info, palette, colors);
    if (text_count) png_set_text(e.png, e.info, texts, text_count);
    // Each row is filtered as write_row chooses; libpng keeps the row before
    // only when Up is among the filters it starts with.
    png_set_filter(e.png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE | PNG_FILTER_UP);
    png_set_compression_level(e.png, png_compression_level);
    png_set_compression_strategy(e.png, Z_DEFAULT_STRATEGY);
    png_write_info(e.png, e.info);
    return true;
}

}  // namespace

PngWriter::PngWriter(ByteSink& sink, std::uint32_t width, std::uint32_t height, int scale,
                     std::span<const Color> palette, std::span<const PngText> texts)
    : palette_(palette.begin(), palette.end()), width_(width), scale_(scale) {
    if (scale < 1) throw std::invalid_argument("PNG scale must be at least 1");
    const std::uint64_t out_width = std::uint64_t(width) * std::uint64_t(scale);
    const std::uint64_t out_height = std::uint64_t(height) * std::uint64_t(scale);
    if (width == 0 || height == 0 || out_width > png_largest_side || out_height > png_largest_side)
        throw std::invalid_argument("a PNG of " + std::to_string(out_width) + "x" + std::to_string(out_height) +
                                    " pixels: PNG holds 1 to " + std::to_string(png_largest_side) +
                                    " rows and columns");
    if (palette_.size() > png_largest_palette)
        throw std::invalid_argument("a PNG palette of " + std::to_string(palette_.size()) +
                                    " colours: PNG holds 1 to " + std::to_string(png_largest_palette));
    for (std::size_t i = 0; i < palette_.size(); ++i)
        if (std::find(palette_.begin(), palette_.begin() + std::ptrdiff_t(i), palette_[i]) !=
            palette_.begin() + std::ptrdiff_t(i))
            throw std::invalid_argument("the PNG palette holds " + color_text(palette_[i]) + " twice");
    for (const PngText& t : texts)
        if (t.keyword.empty() || t.keyword.size() > 79 || t.keyword.find('\0') != std::string::npos ||
            t.text.find('\0') != std::string::npos)
            throw std::invalid_argument("a PNG text keyword is 1 to 79 characters and no text holds a zero byte");
    // Made before libpng starts: no destructor may be skipped by its longjmp.
    std::vector<png_text> text_chunks(texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        text_chunks[i].compression = PNG_TEXT_COMPRESSION_NONE;
        text_chunks[i].key = const_cast<char*>(texts[i].keyword.c_str());
        text_chunks[i].text = const_cast<char*>(texts[i].text.c_str());
        text_chunks[i].text_length = texts[i].text.size();
    }
    std::vector<png_color> entries(palette_.size());
    for (std::size_t i = 0; i < palette_.size(); ++i)
        entries[i] = {png_byte(palette_[i] >> 16), png_byte(palette_[i] >> 8), png_byte(palette_[i])};
    if (!palette_.empty()) {
        depth_ = depth_for(palette_.size());
        indices_.resize(width);
        last_color_ = palette_[0];
        row_.resize(std::size_t((out_width * std::uint64_t(depth_) + 7) / 8));
    } else {
        row_.resize(std::size_t(out_width) * 3);
    }
    previous_.resize(row_.size());
    encoding_ = std::make_unique<Encoding>(sink);
    Encoding& e = *encoding_;
    e.png = png_create_write_struct_2(PNG_LIBPNG_VER_STRING, &e, on_error, on_warning, &e, allocate, release);
    if (!e.png) {
        if (e.out_of_memory) throw std::bad_alloc();
        throw std::runtime_error("cannot start libpng");
    }
    e.info = png_create_info_struct(e.png);
    if (!e.info) fail();
    const png_uint_32 w = png_uint_32(out_width), h = png_uint_32(out_height);
    if (!start(e, w, h, palette_.empty() ? 8 : depth_, entries.data(), int(entries.size()), text_chunks.data(),
               int(text_chunks.size())))
        fail();
}

PngWriter::~PngWriter() = default;

void PngWriter::fail() {
    Encoding& e = *encoding_;
    if (e.sink_failure) std::rethrow_exception(e.sink_failure);
    if (e.out_of_memory) throw std::bad_alloc();
    throw std::runtime_error("cannot encode the PNG: " + (e.error.empty() ? std::string("libpng failed") : e.error));
}

unsigned PngWriter::index_of(Color c) {
    if (c == last_color_) return last_index_;
    const auto found = std::find(palette_.begin(), palette_.end(), c);
    if (found == palette_.end())
        throw std::invalid_argument("a pixel of colour " + color_text(c) + ", which the PNG's palette does not hold");
    last_color_ = c;
    last_index_ = unsigned(found - palette_.begin());
    return last_index_;
}

void PngWriter::pack_indexed(const Color* pixels) {
    // Every index first, so that a colour outside the palette stops the row
    // before any of it is packed.
    for (std::uint32_t x = 0; x < width_; ++x) indices_[x] = static_cast<unsigned char>(index_of(pixels[x]));
    unsigned char* out = row_.data();
    const int per_byte = 8 / depth_;
    if (scale_ % per_byte == 0) {
        // Each pixel fills whole bytes: its index repeated across each.
        const unsigned repeat = depth_ == 1 ? 0xFF : depth_ == 2 ? 0x55 : depth_ == 4 ? 0x11 : 0x01;
        const std::size_t bytes = std::size_t(scale_ / per_byte);
        for (std::uint32_t x = 0; x < width_; ++x, out += bytes) std::memset(out, int(indices_[x] * repeat), bytes);
        return;
    }
    unsigned byte = 0;
    int filled = 0;
    for (std::uint32_t x = 0; x < width_; ++x) {
        const unsigned v = indices_[x];
        for (int k = 0; k < scale_; ++k) {
            byte = (byte << depth_) | v;
            if (++filled == per_byte) {
                *out++ = static_cast<unsigned char>(byte);
                byte = 0;
                filled = 0;
            }
        }
    }
    // The last byte's unused low bits are zero.
    if (filled) *out = static_cast<unsigned char>(byte << (depth_ * (per_byte - filled)));
}

void PngWriter::pack_rgb(const Color* pixels) {
    unsigned char* out = row_.data();
    for (std::uint32_t x = 0; x < width_; ++x) {
        const Color c = pixels[x];
        for (int k = 0; k < scale_; ++k) {
            *out++ = static_cast<unsigned char>(c >> 16);
            *out++ = static_cast<unsigned char>(c >> 8);
            *out++ = static_cast<unsigned char>(c);
        }
    }
}

void PngWriter::write_row(const Color* pixels) {
    if (palette_.empty()) pack_rgb(pixels);
    else pack_indexed(pixels);
    // In a magnified PNG a row the same as the one before (a row's copies,
    // a blank margin) goes as Up, all zeros, which zlib takes at once; any
    // other as it is (None), which compresses best for so few colours. At
    // x 1, None throughout gives the smaller file (docs/benchmarks.md).
    const bool same = scale_ > 1 && have_previous_ && row_ == previous_;
    png_structp png = encoding_->png;
    if (setjmp(png_jmpbuf(png))) fail();
    // The first row of all goes with libpng's start, None and Up together,
    // so that libpng keeps the row before; Up is None there, and None wins.
    if (have_previous_) png_set_filter(png, PNG_FILTER_TYPE_BASE, same ? PNG_FILTER_UP : PNG_FILTER_NONE);
    png_write_row(png, row_.data());
    if (scale_ > 1) png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
    for (int k = 1; k < scale_; ++k) png_write_row(png, row_.data());
    row_.swap(previous_);
    have_previous_ = true;
}

void PngWriter::finish() {
    if (setjmp(png_jmpbuf(encoding_->png))) fail();
    png_write_end(encoding_->png, encoding_->info);
}

std::vector<Color> png_palette_of(const Bitmap& bitmap) {
    std::vector<Color> colors;
    Color last = 0;  // the pixel before, already among colors
    bool any = false;
    for (int y = 0; y < bitmap.height(); ++y) {
        const Color* row = bitmap.row(y);
        for (int x = 0; x < bitmap.width(); ++x) {
            const Color c = row[x];
            if (any && c == last) continue;
            last = c;
            any = true;
            if (std::find(colors.begin(), colors.end(), c) != colors.end()) continue;
            if (colors.size() == png_largest_palette) return {};
            colors.push_back(c);
        }
    }
    std::sort(colors.begin(), colors.end());
    return colors;
}

std::vector<unsigned char> encode_png(const Bitmap& bitmap, int scale, std::span<const Color> palette,
                                      std::span<const PngText> texts) {
    MemorySink sink;
    PngWriter writer(sink, std::uint32_t(bitmap.width()), std::uint32_t(bitmap.height()), scale, palette, texts);
    for (int y = 0; y < bitmap.height(); ++y) writer.write_row(bitmap.row(y));
    writer.finish();
    return std::move(sink.bytes);
}

std::vector<unsigned char> encode_png(const Bitmap& bitmap, int scale) {
    return encode_png(bitmap, scale, png_palette_of(bitmap));
}

}  // namespace platform
