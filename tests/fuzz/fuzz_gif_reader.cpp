// The GIF pixel reader, as --check runs it: a screen of at most a picture's
// size at x4 here, frame after frame.
#include <exception>

#include "raster/gif_reader.h"
#include "tests/fuzz/fuzz_target.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    platform::MemorySource source({data, size});
    try {
        platform::GifReader gif(source, 1024, 1024);
        for (int i = 0; i < 1000 && gif.next_frame(); ++i) {
        }
        fuzzing::require(fuzzing::one_line(gif.shown_otherwise()), "what viewers show otherwise is one line");
    } catch (const std::exception&) {
    }
    return 0;
}
