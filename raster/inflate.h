#pragma once
// A zlib stream inflated, bounded: the short texts a file may carry
// compressed (a PNG's zTXt or compressed iTXt), never more than a cap of
// them held, whatever the stream would give. zlib does the inflating, in
// the page too.
#include <cstddef>
#include <span>
#include <string>

namespace platform {

struct Inflated {
    enum class Outcome {
        done,      // bytes holds the whole text
        too_long,  // it inflates to more than the cap
        damaged,   // not a whole, sound zlib stream; reason says what is wrong
    };
    Outcome outcome = Outcome::damaged;
    std::string bytes;
    std::string reason;  // for damaged, in English ("incorrect header check")
};

// The zlib stream (RFC 1950) inflated to at most most bytes. A stream that
// ends early, or goes on after its end, is damaged.
Inflated inflate_bounded(std::span<const unsigned char> stream, std::size_t most);

}  // namespace platform
