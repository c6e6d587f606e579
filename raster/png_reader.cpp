#include "raster/png_reader.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstring>
#include <exception>
#include <stdexcept>

#include "raster/png_encoder.h"

namespace platform {

struct PngReader::Decoding {
    ByteSource* source = nullptr;
    png_structp png = nullptr;
    png_infop info = nullptr;
    std::string error;            // libpng's reason
    std::exception_ptr thrown;    // by the source
    std::string animation_chunk;  // the first APNG chunk met

    Decoding() = default;
    Decoding(const Decoding&) = delete;
    Decoding& operator=(const Decoding&) = delete;
    ~Decoding() {
        if (png) png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    }
    [[noreturn]] void fail() {
        if (thrown) std::rethrow_exception(thrown);
        throw std::runtime_error(error.empty() ? "libpng failed" : error);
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

// No exception may pass through libpng: it is kept, and libpng stopped.
void on_read(png_structp png, png_bytep bytes, png_size_t length) {
    auto& d = *static_cast<Decoding*>(png_get_io_ptr(png));
    std::size_t got = 0;
    try {
        got = d.source->read({bytes, length});
    } catch (...) {
        d.thrown = std::current_exception();
        png_error(png, "the source failed");
    }
    if (got != length) png_error(png, "the file ends early");
}

// Chunks libpng does not know: APNG's are noted, the rest skipped as before.
int on_unknown_chunk(png_structp png, png_unknown_chunkp chunk) {
    auto& d = *static_cast<Decoding*>(png_get_user_chunk_ptr(png));
    const std::string type(reinterpret_cast<const char*>(chunk->name), 4);
    if (d.animation_chunk.empty() && (type == "acTL" || type == "fcTL" || type == "fdAT")) d.animation_chunk = type;
    return 0;
}

// The header read and the rows set to come as 0xAARRGGBB words (B, G, R, A
// bytes on every machine we build for); false when libpng failed. Apart
// from the constructor, so that nothing there lives across setjmp.
bool start(Decoding& d, int& passes, std::uint32_t most_width, std::uint32_t most_height) {
    if (setjmp(png_jmpbuf(d.png))) return false;
    png_set_read_fn(d.png, &d, on_read);
    png_set_read_user_chunk_fn(d.png, &d, on_unknown_chunk);
    png_set_user_limits(d.png, png_uint_32(std::min<std::uint64_t>(most_width, png_largest_side)),
                        png_uint_32(std::min<std::uint64_t>(most_height, png_largest_side)));
    // Only the pixels are read: libpng would hold every text and profile in
    // memory at the length its chunk claims, so they are passed over unread
    // (their CRCs still checked), and no other chunk may be large.
    static constexpr png_byte passed_over[] =
        "tEXt\0zTXt\0iTXt\0iCCP\0sPLT\0eXIf\0hIST\0pCAL\0sCAL\0tIME\0pHYs\0oFFs\0"
        "bKGD\0sBIT\0gAMA\0cHRM\0sRGB\0";
    png_set_keep_unknown_chunks(d.png, PNG_HANDLE_CHUNK_NEVER, passed_over, int(sizeof passed_over / 5));
    png_set_chunk_cache_max(d.png, 64);
    png_set_chunk_malloc_max(d.png, 1 << 20);
    png_read_info(d.png, d.info);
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

bool read_end(Decoding& d) {
    if (setjmp(png_jmpbuf(d.png))) return false;
    png_read_end(d.png, d.info);
    return true;
}

}  // namespace

PngReader::PngReader(ByteSource& source, std::uint32_t most_width, std::uint32_t most_height)
    : decoding_(std::make_unique<Decoding>()) {
    Decoding& d = *decoding_;
    d.source = &source;
    d.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &d, on_error, on_warning);
    if (!d.png) throw std::runtime_error("cannot start libpng");
    d.info = png_create_info_struct(d.png);
    int passes = 1;
    if (!d.info) throw std::runtime_error("cannot start libpng");
    if (!start(d, passes, most_width, most_height)) d.fail();
    width_ = png_get_image_width(d.png, d.info);
    height_ = png_get_image_height(d.png, d.info);
    if (passes > 1) throw std::runtime_error("an interlaced PNG, which cannot be read a row at a time");
    if (png_get_rowbytes(d.png, d.info) != std::size_t(width_) * 4)
        throw std::runtime_error("a PNG layout that cannot be read as 8-bit RGBA");
}

PngReader::~PngReader() = default;

void PngReader::read_row(Color* pixels) {
    if (next_row_ >= height_) throw std::runtime_error("no more rows");
    if (!read_one(*decoding_, pixels)) decoding_->fail();
    ++next_row_;
}

void PngReader::finish() {
    if (!read_end(*decoding_)) decoding_->fail();
}

const std::string& PngReader::animation_chunk() const { return decoding_->animation_chunk; }

}  // namespace platform
