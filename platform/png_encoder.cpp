/*
 * Writes an RGB PNG through libpng to a sink, row by row; encode_png runs the same writer over
 * memory. The constructor writes the header, then write_row is called once for each source row,
 * then finish. libpng reports an error by a longjmp to the latest setjmp, so each of these three
 * sets its own jump point before writing. The cause is kept in Encoding across the jump, and fail
 * turns it into a C++ exception.
 */
#include "platform/png_encoder.h"

#include <png.h>

#include <csetjmp>
#include <cstdlib>
#include <exception>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>

namespace platform {

// Held by pointer and never copied, because libpng keeps its address for the callbacks.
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
        // Copes with a half-built state: png is null if libpng did not start, info if only its
        // creation failed. This also runs when the PngWriter constructor throws, as the member
        // already exists by then.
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
        // Kept as it is, so that fail can throw the sink's own exception type again.
        e.sink_failure = std::current_exception();
    }
    // No exception may cross libpng's C frames; the error leaves them by
    // longjmp, outside the handler.
    if (e.sink_failure) png_error(png, "the output failed");
}

// Given no flush function, libpng would use its own, which takes the output pointer for a FILE.
void no_flush(png_structp) {}

[[noreturn]] void on_error(png_structp png, png_const_charp message) {
    // The message is copied before the jump, as it may lie in a stack frame that the jump
    // discards.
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

}  // namespace

PngWriter::PngWriter(ByteSink& sink, std::uint32_t width, std::uint32_t height, int scale)
    : width_(width), scale_(scale) {
    // Checked before the casts below, which would turn a negative scale into a huge one. The
    // 64-bit products cannot overflow.
    if (scale < 1) throw std::invalid_argument("PNG scale must be at least 1");
    const std::uint64_t out_width = std::uint64_t(width) * std::uint64_t(scale);
    const std::uint64_t out_height = std::uint64_t(height) * std::uint64_t(scale);
    if (width == 0 || height == 0 || out_width > png_largest_side || out_height > png_largest_side)
        throw std::invalid_argument("a PNG of " + std::to_string(out_width) + "x" + std::to_string(out_height) +
                                    " pixels: PNG holds 1 to " + std::to_string(png_largest_side) +
                                    " rows and columns");
    // Three bytes a pixel: a width of 4 at scale 2 takes 24.
    row_.resize(std::size_t(out_width) * 3);
    encoding_ = std::make_unique<Encoding>(sink);
    Encoding& e = *encoding_;
    e.png = png_create_write_struct_2(PNG_LIBPNG_VER_STRING, &e, on_error, on_warning, &e, allocate, release);
    // libpng catches errors during creation itself and returns null, so no jump point is needed
    // yet.
    if (!e.png) {
        if (e.out_of_memory) throw std::bad_alloc();
        throw std::runtime_error("cannot start libpng");
    }
    e.info = png_create_info_struct(e.png);
    if (!e.info) fail();
    // Reached a second time, with a nonzero result, when a call below fails. No object with a
    // destructor may be created after it, since the jump would skip its cleanup.
    if (setjmp(png_jmpbuf(e.png))) fail();
    png_set_write_fn(e.png, &e, append, no_flush);
    // Must come before png_set_IHDR, which checks the size against these limits.
    png_set_user_limits(e.png, png_uint_32(png_largest_side), png_uint_32(png_largest_side));
    png_set_IHDR(e.png, e.info, png_uint_32(out_width), png_uint_32(out_height), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(e.png, e.info);
}

// Defined here because deleting Encoding needs its full definition, which the header does not
// have.
PngWriter::~PngWriter() = default;

void PngWriter::fail() {
    Encoding& e = *encoding_;
    // The sink comes first because append also raises a libpng error, whose general text would
    // hide the real cause.
    if (e.sink_failure) std::rethrow_exception(e.sink_failure);
    if (e.out_of_memory) throw std::bad_alloc();
    throw std::runtime_error("cannot encode the PNG: " + (e.error.empty() ? std::string("libpng failed") : e.error));
}

void PngWriter::write_row(const Color* pixels) {
    unsigned char* out = row_.data();
    for (std::uint32_t x = 0; x < width_; ++x) {
        const Color c = pixels[x];
        // At scale 2, colour 0x112233 becomes the bytes 11 22 33 11 22 33.
        for (int k = 0; k < scale_; ++k) {
            *out++ = static_cast<unsigned char>(c >> 16);
            *out++ = static_cast<unsigned char>(c >> 8);
            *out++ = static_cast<unsigned char>(c);
        }
    }
    png_structp png = encoding_->png;
    // Set anew on each call: the earlier jump point belongs to a function that has already
    // returned.
    if (setjmp(png_jmpbuf(png))) fail();
    for (int k = 0; k < scale_; ++k) png_write_row(png, row_.data());
}

// The destructor only frees memory, so without this call the file lacks its end chunk.
void PngWriter::finish() {
    if (setjmp(png_jmpbuf(encoding_->png))) fail();
    png_write_end(encoding_->png, encoding_->info);
}

std::vector<unsigned char> encode_png(const Bitmap& bitmap, int scale) {
    // Declared before the writer, which keeps a reference to it.
    MemorySink sink;
    PngWriter writer(sink, std::uint32_t(bitmap.width()), std::uint32_t(bitmap.height()), scale);
    for (int y = 0; y < bitmap.height(); ++y) writer.write_row(bitmap.row(y));
    writer.finish();
    return std::move(sink.bytes);
}

}  // namespace platform
