#pragma once
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <span>

namespace platform {

// Where a reader takes the bytes of a file from, a piece at a time, so that
// the very file (or buffer) another reader looked into is the one read, and
// a large file need never be whole in memory. A source that cannot give them
// throws; the reader stops and passes the exception on as it came.
class ByteSource {
public:
    virtual ~ByteSource() = default;
    // Fills bytes from the start; fewer only at the end of the input.
    virtual std::size_t read(std::span<unsigned char> bytes) = 0;
};

// Bytes held in memory.
class MemorySource : public ByteSource {
public:
    explicit MemorySource(std::span<const unsigned char> bytes) : bytes_(bytes) {}
    std::size_t read(std::span<unsigned char> out) override {
        const std::size_t n = std::min(out.size(), bytes_.size() - at_);
        if (n) std::memcpy(out.data(), bytes_.data() + at_, n);
        at_ += n;
        return n;
    }

private:
    std::span<const unsigned char> bytes_;
    std::size_t at_ = 0;
};

}  // namespace platform
