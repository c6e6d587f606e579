#include "platform/png_encoder.h"

#include <png.h>

#include <csetjmp>
#include <new>
#include <stdexcept>
#include <string>

namespace platform {

namespace {

struct Encoding {
    std::vector<unsigned char> bytes;
    std::string error;
};

void append(png_structp png, png_bytep data, png_size_t length) {
    auto* e = static_cast<Encoding*>(png_get_io_ptr(png));
    bool room = true;
    try {
        e->bytes.insert(e->bytes.end(), data, data + length);
    } catch (const std::bad_alloc&) {
        room = false;  // no exception may cross libpng's C frames
    }
    if (!room) png_error(png, "out of memory");
}

void no_flush(png_structp) {}

[[noreturn]] void on_error(png_structp png, png_const_charp message) {
    auto* e = static_cast<Encoding*>(png_get_error_ptr(png));
    e->error = message ? message : "libpng failed";
    png_longjmp(png, 1);
}

// Warnings would be chatter on standard error; an encoder that only writes
// memory has nothing to warn about that matters.
void on_warning(png_structp, png_const_charp) {}

}  // namespace

std::vector<unsigned char> encode_png(const Bitmap& bitmap, int scale) {
    if (scale < 1) throw std::invalid_argument("PNG scale must be at least 1");
    const png_uint_32 width = png_uint_32(bitmap.width()) * png_uint_32(scale);
    const png_uint_32 height = png_uint_32(bitmap.height()) * png_uint_32(scale);

    // Rows are prepared before libpng starts, so that nothing owning memory
    // lives across its longjmp.
    std::vector<std::vector<png_byte>> rows(bitmap.height(), std::vector<png_byte>(std::size_t(width) * 3));
    for (int y = 0; y < bitmap.height(); ++y) {
        png_byte* out = rows[std::size_t(y)].data();
        for (int x = 0; x < bitmap.width(); ++x) {
            const Color c = bitmap.pixel(x, y);
            for (int k = 0; k < scale; ++k) {
                *out++ = png_byte(c >> 16);
                *out++ = png_byte(c >> 8);
                *out++ = png_byte(c);
            }
        }
    }
    std::vector<png_bytep> row_pointers(height);
    for (png_uint_32 y = 0; y < height; ++y) row_pointers[y] = rows[y / png_uint_32(scale)].data();

    Encoding encoding;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &encoding, on_error, on_warning);
    if (!png) throw std::runtime_error("cannot start libpng");
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        throw std::runtime_error("cannot start libpng");
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        throw std::runtime_error("cannot encode the PNG: " + encoding.error);
    }
    png_set_write_fn(png, &encoding, append, no_flush);
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_rows(png, info, row_pointers.data());
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    png_destroy_write_struct(&png, &info);
    return std::move(encoding.bytes);
}

}  // namespace platform
