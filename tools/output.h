#pragma once
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "raster/byte_sink.h"
#include "system/safe_file.h"

namespace orvenit {

// A write that failed, with the system's reason ("No space left on device").
class WriteFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Where -o sends what the encoders make: standard output for "-", else the
// file, written whole or not at all (platform::SafeFile). Small pieces are
// gathered into large writes. Dropped without commit, a file leaves nothing.
class Output : public platform::ByteSink {
public:
    platform::WriteError open(const std::string& path);
    // Throws WriteFailure.
    void write(std::span<const unsigned char> bytes) override;
    platform::WriteError commit();

private:
    platform::WriteError flush();

    std::unique_ptr<platform::SafeFile> file_;  // none for standard output
    std::vector<unsigned char> buffer_;
};

}  // namespace orvenit
