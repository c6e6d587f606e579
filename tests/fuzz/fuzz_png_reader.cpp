// The PNG pixel reader, as --check runs it: at most a picture's sheet wide
// (bounded here so that an input cannot ask for more than a fuzzer's memory),
// every row, then the end and its checksums.
#include <exception>
#include <vector>

#include "raster/png_reader.h"
#include "tests/fuzz/fuzz_target.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    platform::MemorySource source({data, size});
    try {
        platform::PngReader png(source, 2048, 2048);
        fuzzing::require(png.width() <= 2048 && png.height() <= 2048, "the size is within the most given");
        std::vector<platform::Color> row(png.width());
        for (std::uint32_t y = 0; y < png.height(); ++y) png.read_row(row.data());
        png.finish();
    } catch (const std::exception&) {
    }
    return 0;
}
