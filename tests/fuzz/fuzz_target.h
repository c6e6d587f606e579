#pragma once
// What every fuzz target defines: libFuzzer calls it with each input, and
// the replay program (replay.cpp) with each file of the regression corpus.
// A fault found is a sanitizer's report, or a broken promise stopped here.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace fuzzing {

// A promise the code under test broke: said, then stopped as a crash is.
inline void require(bool holds, const char* promise) {
    if (holds) return;
    std::fprintf(stderr, "broken promise: %s\n", promise);
    std::abort();
}

// One line a terminal shows as it is: no control character in it.
inline bool one_line(std::string_view text) {
    for (const char c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return false;
    return true;
}

}  // namespace fuzzing
