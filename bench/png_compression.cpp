// The PNG encoder's compression against its floor and against other choices.
//
//   png_compression FILE.png [floor | levels]
//
// First the floor: zlib alone compressing FILE.png's own filtered rows (its
// IDAT data inflated) at the encoder's settings, the CPU time of deflate
// alone. Then, with "levels", those same rows deflated at every zlib level
// (1 to 9) under each strategy (default, filtered, run-length): the bytes,
// and the median CPU time of deflate over enough repeats to fill a fifth of
// a second, the figures the encoder's level for each size was chosen by
// (docs/benchmarks.md). Without either, the other candidates: the rows
// written again with libpng under each filter choice (None, Up, None or Up,
// libpng's adaptive choice among all five) at zlib level 6 and 9, with
// zlib's default and its "filtered" strategy: the bytes and the CPU time of
// the writing alone.
#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "raster/png_encoder.h"

namespace {

double thread_seconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// A benchmark has nothing to recover: libpng's complaint ends it.
[[noreturn]] void on_error(png_structp, png_const_charp message) {
    std::fprintf(stderr, "png_compression: %s\n", message);
    std::exit(1);
}

struct Floor {
    std::uint64_t bytes = 0;
    double seconds = 0;
};

// The file's IDAT data inflated: its rows, each with its filter byte.
std::vector<unsigned char> filtered_rows(const std::vector<unsigned char>& file) {
    const auto word = [&](std::size_t at) {
        return std::uint32_t(file[at]) << 24 | std::uint32_t(file[at + 1]) << 16 | std::uint32_t(file[at + 2]) << 8 |
               file[at + 3];
    };
    z_stream in{};
    if (inflateInit(&in) != Z_OK) throw std::runtime_error("zlib cannot start");
    std::vector<unsigned char> rows, buffer(1 << 20);
    for (std::size_t at = 8; at + 12 <= file.size();) {
        const std::uint32_t length = word(at);
        if (std::string(file.begin() + std::ptrdiff_t(at) + 4, file.begin() + std::ptrdiff_t(at) + 8) == "IDAT") {
            in.next_in = const_cast<unsigned char*>(file.data() + at + 8);
            in.avail_in = length;
            int status = Z_OK;
            while (in.avail_in > 0 && status != Z_STREAM_END) {
                in.next_out = buffer.data();
                in.avail_out = uInt(buffer.size());
                status = inflate(&in, Z_NO_FLUSH);
                if (status != Z_OK && status != Z_STREAM_END) throw std::runtime_error("a broken zlib stream");
                rows.insert(rows.end(), buffer.begin(), buffer.end() - std::ptrdiff_t(in.avail_out));
            }
        }
        at += 12 + length;
    }
    inflateEnd(&in);
    return rows;
}

// The rows deflated whole at one level and strategy, as libpng's zlib
// stream is (window 15, memory level 8): the bytes and the CPU time.
Floor deflated(const std::vector<unsigned char>& rows, int level, int strategy) {
    z_stream out{};
    if (deflateInit2(&out, level, Z_DEFLATED, 15, 8, strategy) != Z_OK) throw std::runtime_error("zlib cannot start");
    std::vector<unsigned char> packed(1 << 20);
    Floor f;
    const double start = thread_seconds();
    out.next_in = const_cast<unsigned char*>(rows.data());
    out.avail_in = uInt(rows.size());
    int status;
    do {
        out.next_out = packed.data();
        out.avail_out = uInt(packed.size());
        status = deflate(&out, Z_FINISH);
        f.bytes += packed.size() - out.avail_out;
    } while (status != Z_STREAM_END);
    f.seconds = thread_seconds() - start;
    deflateEnd(&out);
    return f;
}

void print_levels(const std::vector<unsigned char>& file) {
    const std::vector<unsigned char> rows = filtered_rows(file);
    std::printf("  %zu filtered bytes; deflate alone, median of repeats:\n", rows.size());
    std::printf("  %5s %-9s %12s %12s\n", "level", "strategy", "bytes", "CPU ms");
    for (const auto& [name, strategy] :
         {std::pair{"default", Z_DEFAULT_STRATEGY}, {"filtered", Z_FILTERED}, {"rle", Z_RLE}})
        for (int level = 1; level <= 9; ++level) {
            std::vector<double> times;
            Floor f;
            double total = 0;
            // A large file's run alone fills the time: then once is enough.
            while (times.empty() || (total < 0.2 && times.size() < 1000) || (times.size() < 3 && total < 1)) {
                f = deflated(rows, level, strategy);
                times.push_back(f.seconds);
                total += f.seconds;
            }
            std::sort(times.begin(), times.end());
            std::printf("  %5d %-9s %12llu %12.3f\n", level, name, static_cast<unsigned long long>(f.bytes),
                        times[times.size() / 2] * 1e3);
        }
}

// The file's rows, deflated again at the encoder's settings.
Floor floor_of(const std::vector<unsigned char>& file) {
    return deflated(filtered_rows(file), platform::png_compression_level, Z_DEFAULT_STRATEGY);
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

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc == 3 ? argv[2] : "";
    if (argc < 2 || argc > 3 || (argc == 3 && mode != "floor" && mode != "levels")) {
        std::fprintf(stderr, "usage: png_compression FILE.png [floor | levels]\n");
        return 2;
    }
    std::ifstream whole(argv[1], std::ios::binary);
    const std::vector<unsigned char> file{std::istreambuf_iterator<char>(whole), std::istreambuf_iterator<char>()};
    std::FILE* stream = std::fopen(argv[1], "rb");
    if (!stream || file.empty()) {
        std::perror(argv[1]);
        return 1;
    }
    png_structp reader = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, on_error, nullptr);
    png_infop reader_info = png_create_info_struct(reader);
    png_init_io(reader, stream);
    png_set_user_limits(reader, png_uint_32(platform::png_largest_side), png_uint_32(platform::png_largest_side));
    png_read_info(reader, reader_info);
    png_uint_32 width, height;
    int depth, color_type, interlace, compression, filter;
    png_get_IHDR(reader, reader_info, &width, &height, &depth, &color_type, &interlace, &compression, &filter);

    const Floor floor = floor_of(file);
    std::printf("%s: %ux%u, %d-bit %s, %zu bytes\n", argv[1], unsigned(width), unsigned(height), depth,
                color_type == PNG_COLOR_TYPE_PALETTE ? "indexed" : "colour", file.size());
    std::printf("  floor, zlib alone on its filtered rows at the encoder's level: %llu bytes, %.3f s CPU\n",
                static_cast<unsigned long long>(floor.bytes), floor.seconds);
    if (mode == "levels") print_levels(file);
    if (argc == 3) return 0;

    png_colorp palette = nullptr;
    int palette_size = 0;
    if (color_type == PNG_COLOR_TYPE_PALETTE) png_get_PLTE(reader, reader_info, &palette, &palette_size);
    std::vector<unsigned char> row(png_get_rowbytes(reader, reader_info));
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
        png_set_user_limits(c.png, png_uint_32(platform::png_largest_side), png_uint_32(platform::png_largest_side));
        png_set_IHDR(c.png, c.info, width, height, depth, color_type, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                     PNG_FILTER_TYPE_DEFAULT);
        if (palette) png_set_PLTE(c.png, c.info, palette, palette_size);
        png_set_filter(c.png, PNG_FILTER_TYPE_BASE, c.filters);
        png_set_compression_level(c.png, c.level);
        png_set_compression_strategy(c.png, c.strategy);
        png_write_info(c.png, c.info);
    }
    for (png_uint_32 y = 0; y < height; ++y) {
        png_read_row(reader, row.data(), nullptr);
        for (Candidate& c : candidates) {
            const double start = thread_seconds();
            png_write_row(c.png, row.data());
            c.seconds += thread_seconds() - start;
        }
    }
    std::printf("  %-9s %5s %-9s %12s %10s\n", "filter", "level", "strategy", "bytes", "CPU s");
    for (Candidate& c : candidates) {
        const double start = thread_seconds();
        png_write_end(c.png, c.info);
        c.seconds += thread_seconds() - start;
        std::printf("  %-9s %5d %-9s %12llu %10.3f\n", c.filter_name, c.level, c.strategy_name,
                    static_cast<unsigned long long>(c.bytes), c.seconds);
        png_destroy_write_struct(&c.png, &c.info);
    }
    png_destroy_read_struct(&reader, &reader_info, nullptr);
    std::fclose(stream);
    return 0;
}
