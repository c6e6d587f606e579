// The PNG encoder's compression against its choices and against its floor.
//
//   png_compression FILE.png
//
// Reads the rows of FILE.png (as the renderer wrote them) and writes them
// again with libpng under each candidate setting (filter none or libpng's
// adaptive choice among all five, zlib level 6 or 9, zlib's default, filtered
// or run-length strategy), counting the bytes and the CPU time of the writing
// alone. Then the floor: zlib alone, at the encoder's settings, compressing
// the same rows each behind its filter byte (none), as libpng hands them over.
#include <png.h>
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <utility>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

namespace {

double thread_seconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

struct Candidate {
    const char* filter_name;
    int filters;
    int level;
    const char* strategy_name;
    int strategy;
    png_structp png = nullptr;
    png_infop info = nullptr;
    std::uint64_t bytes = 0;
    double seconds = 0;
};

void count(png_structp png, png_bytep, png_size_t length) {
    static_cast<Candidate*>(png_get_io_ptr(png))->bytes += length;
}
void no_flush(png_structp) {}

// A benchmark has nothing to recover: libpng's complaint ends it.
[[noreturn]] void on_error(png_structp, png_const_charp message) {
    std::fprintf(stderr, "png_compression: %s\n", message);
    std::exit(1);
}

// zlib alone over the same rows, each behind a filter byte of 0.
struct Floor {
    z_stream z{};
    std::vector<unsigned char> out = std::vector<unsigned char>(256 * 1024);
    std::vector<unsigned char> row;
    std::uint64_t bytes = 0;
    double seconds = 0;

    void start(int level, int strategy, std::size_t row_bytes) {
        if (deflateInit2(&z, level, Z_DEFLATED, 15, 8, strategy) != Z_OK) throw std::runtime_error("deflateInit2");
        row.assign(row_bytes + 1, 0);
    }
    void feed(const unsigned char* data, int flush) {
        const double start = thread_seconds();
        if (data) std::copy(data, data + row.size() - 1, row.begin() + 1);
        z.next_in = row.data();
        z.avail_in = data ? uInt(row.size()) : 0;
        int status;
        do {
            z.next_out = out.data();
            z.avail_out = uInt(out.size());
            status = deflate(&z, flush);
            bytes += out.size() - z.avail_out;
        } while (z.avail_out == 0 || (flush == Z_FINISH && status != Z_STREAM_END));
        seconds += thread_seconds() - start;
    }
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: png_compression FILE.png\n");
        return 2;
    }
    std::FILE* file = std::fopen(argv[1], "rb");
    if (!file) {
        std::perror(argv[1]);
        return 1;
    }
    png_structp reader = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, on_error, nullptr);
    png_infop reader_info = png_create_info_struct(reader);
    png_init_io(reader, file);
    png_set_user_limits(reader, 0x7FFFFFFF, 0x7FFFFFFF);
    png_read_info(reader, reader_info);
    png_uint_32 width, height;
    int depth, color_type, interlace, compression, filter;
    png_get_IHDR(reader, reader_info, &width, &height, &depth, &color_type, &interlace, &compression, &filter);
    png_colorp palette = nullptr;
    int palette_size = 0;
    if (color_type == PNG_COLOR_TYPE_PALETTE) png_get_PLTE(reader, reader_info, &palette, &palette_size);
    const std::size_t row_bytes = png_get_rowbytes(reader, reader_info);
    std::vector<unsigned char> row(row_bytes);

    std::vector<Candidate> candidates;
    for (const auto& [filter_name, filters] : {std::pair{"none", PNG_FILTER_NONE},
                                               {"up", PNG_FILTER_UP},
                                               {"none|up", PNG_FILTER_NONE | PNG_FILTER_UP},
                                               {"adaptive", PNG_ALL_FILTERS}})
        for (const int level : {6, 9})
            for (const auto& [strategy_name, strategy] :
                 {std::pair{"default", Z_DEFAULT_STRATEGY}, {"filtered", Z_FILTERED}})
                candidates.push_back({filter_name, filters, level, strategy_name, strategy});
    for (Candidate& c : candidates) {
        c.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, on_error, nullptr);
        c.info = png_create_info_struct(c.png);
        png_set_write_fn(c.png, &c, count, no_flush);
        png_set_user_limits(c.png, 0x7FFFFFFF, 0x7FFFFFFF);
        png_set_IHDR(c.png, c.info, width, height, depth, color_type, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                     PNG_FILTER_TYPE_DEFAULT);
        if (palette) png_set_PLTE(c.png, c.info, palette, palette_size);
        png_set_filter(c.png, PNG_FILTER_TYPE_BASE, c.filters);
        png_set_compression_level(c.png, c.level);
        png_set_compression_strategy(c.png, c.strategy);
        png_write_info(c.png, c.info);
    }
    Floor floor;
    floor.start(6, Z_DEFAULT_STRATEGY, row_bytes);

    for (png_uint_32 y = 0; y < height; ++y) {
        png_read_row(reader, row.data(), nullptr);
        for (Candidate& c : candidates) {
            const double start = thread_seconds();
            png_write_row(c.png, row.data());
            c.seconds += thread_seconds() - start;
        }
        floor.feed(row.data(), Z_NO_FLUSH);
    }
    floor.feed(nullptr, Z_FINISH);
    std::printf("%s: %ux%u, %d-bit %s, %zu bytes a row\n", argv[1], unsigned(width), unsigned(height), depth,
                color_type == PNG_COLOR_TYPE_PALETTE ? "indexed" : "colour", row_bytes);
    std::printf("  %-9s %5s %-9s %12s %10s\n", "filter", "level", "strategy", "bytes", "CPU s");
    for (Candidate& c : candidates) {
        const double start = thread_seconds();
        png_write_end(c.png, c.info);
        c.seconds += thread_seconds() - start;
        std::printf("  %-9s %5d %-9s %12llu %10.3f\n", c.filter_name, c.level, c.strategy_name,
                    static_cast<unsigned long long>(c.bytes), c.seconds);
        png_destroy_write_struct(&c.png, &c.info);
    }
    std::printf(
        "  floor: zlib alone (level %d, strategy %s), the same rows behind filter byte 0: %llu bytes of "
        "zlib stream, %.3f s CPU\n",
        6, "default", static_cast<unsigned long long>(floor.bytes), floor.seconds);
    deflateEnd(&floor.z);
    png_destroy_read_struct(&reader, &reader_info, nullptr);
    std::fclose(file);
    return 0;
}
