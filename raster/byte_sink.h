#pragma once
#include <span>
#include <vector>

namespace platform {

// Where an encoder puts the bytes it makes, a piece at a time, so that a
// large file need never be whole in memory. A sink that cannot take them
// throws; the encoder stops and passes the exception on as it came.
class ByteSink {
public:
    virtual ~ByteSink() = default;
    virtual void write(std::span<const unsigned char> bytes) = 0;
};

// The bytes kept in memory.
class MemorySink : public ByteSink {
public:
    std::vector<unsigned char> bytes;
    void write(std::span<const unsigned char> more) override { bytes.insert(bytes.end(), more.begin(), more.end()); }
};

}  // namespace platform
