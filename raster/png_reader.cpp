/*
 * Decodes a PNG through libpng into 32-bit colour words. The constructor opens the file, reads the
 * header and fixes the output layout. An interlaced image is decoded there in full, and read_row
 * then copies from memory; any other is decoded one row per call. libpng reports errors by a long
 * jump, so its reading calls sit in small functions that turn the jump into false, and the class
 * methods throw the stored reason.
 */
#include "raster/png_reader.h"

#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <stdexcept>

#include "raster/png_encoder.h"
#ifdef _WIN32
#include "system/wide_text.h"
#endif

namespace platform {

struct PngReader::Decoding {
    std::FILE* file = nullptr;
    png_structp png = nullptr;
    png_infop info = nullptr;
    std::string error;  // libpng's reason

    Decoding() = default;
    Decoding(const Decoding&) = delete;
    Decoding& operator=(const Decoding&) = delete;
    ~Decoding() {
        // Also runs when the constructor throws, since decoding_ is already built by then; info is
        // still null if its creation failed.
        if (png) png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
        if (file) std::fclose(file);
    }
};

namespace {

using Decoding = PngReader::Decoding;

// Must not return to libpng. The reason is stored first, because the jump carries only a number
// back to the latest setjmp.
[[noreturn]] void on_error(png_structp png, png_const_charp message) {
    static_cast<Decoding*>(png_get_error_ptr(png))->error = message ? message : "libpng failed";
    png_longjmp(png, 1);
}

void on_warning(png_structp, png_const_charp) {}

std::FILE* open_file(const std::string& path) {
#ifdef _WIN32
    return _wfopen(utf16_exact(path).c_str(), L"rb");
#else
    return std::fopen(path.c_str(), "rb");
#endif
}

// The header read and the rows set to come as 0xAARRGGBB words (B, G, R, A
// bytes on every machine we build for); false when libpng failed. Apart
// from the constructor, so that nothing there lives across setjmp.
bool start(Decoding& d, int& passes) {
    // Set anew in each of these functions: a jump into one that has already returned would be
    // undefined.
    if (setjmp(png_jmpbuf(d.png))) return false;
    png_init_io(d.png, d.file);
    png_set_user_limits(d.png, png_uint_32(png_largest_side), png_uint_32(png_largest_side));
    png_read_info(d.png, d.info);
    // Palette, low-bit grey and transparency chunks become full 8-bit channels. The filler then
    // adds alpha 0xFF only where the image has none, so each pixel takes four bytes.
    png_set_expand(d.png);
    png_set_strip_16(d.png);
    png_set_gray_to_rgb(d.png);
    png_set_filler(d.png, 0xFF, PNG_FILLER_AFTER);
    png_set_bgr(d.png);
    passes = png_set_interlace_handling(d.png);
    png_read_update_info(d.png, d.info);
    return true;
}

bool read_one(Decoding& d, Color* pixels) {
    if (setjmp(png_jmpbuf(d.png))) return false;
    png_read_row(d.png, reinterpret_cast<png_bytep>(pixels), nullptr);
    return true;
}

bool read_all(Decoding& d, png_bytepp rows) {
    if (setjmp(png_jmpbuf(d.png))) return false;
    png_read_image(d.png, rows);
    return true;
}

bool read_end(Decoding& d) {
    if (setjmp(png_jmpbuf(d.png))) return false;
    png_read_end(d.png, nullptr);
    return true;
}

}  // namespace

PngReader::PngReader(const std::string& path) : decoding_(std::make_unique<Decoding>()) {
    Decoding& d = *decoding_;
    d.file = open_file(path);
    if (!d.file) throw std::runtime_error(std::strerror(errno));
    d.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &d, on_error, on_warning);
    if (!d.png) throw std::runtime_error("cannot start libpng");
    d.info = png_create_info_struct(d.png);
    int passes = 1;
    if (!d.info || !start(d, passes)) throw std::runtime_error(d.error.empty() ? "libpng failed" : d.error);
    width_ = png_get_image_width(d.png, d.info);
    height_ = png_get_image_height(d.png, d.info);
    // Guards the buffers: a row of 3 pixels must take exactly 12 bytes, or libpng would write past
    // the caller's Color array.
    if (png_get_rowbytes(d.png, d.info) != std::size_t(width_) * 4)
        throw std::runtime_error("a PNG layout that cannot be read as 8-bit RGBA");
    // Interlaced rows are complete only after the last pass, so libpng gets pointers to all of
    // them at once.
    if (passes > 1) {
        whole_.resize(std::size_t(width_) * height_);
        std::vector<png_bytep> rows(height_);
        for (std::uint32_t y = 0; y < height_; ++y)
            rows[y] = reinterpret_cast<png_bytep>(whole_.data() + std::size_t(y) * width_);
        if (!read_all(d, rows.data())) throw std::runtime_error(d.error);
    }
}

PngReader::~PngReader() = default;

void PngReader::read_row(Color* pixels) {
    if (next_row_ >= height_) throw std::runtime_error("no more rows");
    if (!whole_.empty()) {
        std::memcpy(pixels, whole_.data() + std::size_t(next_row_) * width_, std::size_t(width_) * sizeof(Color));
    } else if (!read_one(*decoding_, pixels)) {
        throw std::runtime_error(decoding_->error);
    }
    // Reached only when the row was delivered; a failed read does not count.
    ++next_row_;
}

void PngReader::finish() {
    if (!read_end(*decoding_)) throw std::runtime_error(decoding_->error);
}

}  // namespace platform
