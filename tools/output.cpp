/*
 * Gathers encoded bytes in a buffer and passes them on in order, to a file or to standard output.
 * Call open first, then write as often as needed, then commit; a null file_ selects standard
 * output throughout.
 */
#include "tools/output.h"

namespace orvenit {

namespace {

constexpr std::size_t buffer_size = 64 * 1024;
constexpr int standard_output = 1;  // the descriptor, on every system

}  // namespace

platform::WriteError Output::open(const std::string& path) {
    buffer_.reserve(buffer_size);
    if (path == "-") return {};
    file_ = std::make_unique<platform::SafeFile>();
    return file_->open(path);
}

platform::WriteError Output::flush() {
    const std::span<const unsigned char> bytes(buffer_);
    platform::WriteError error = file_ ? file_->write(bytes) : platform::write_all(standard_output, bytes);
    buffer_.clear();
    return error;
}

void Output::write(std::span<const unsigned char> bytes) {
    // With 60 KiB held, a 10 KiB piece flushes the 60 first and is then buffered. A piece of 64
    // KiB or more bypasses the buffer, but only after this flush, which keeps the bytes in order.
    if (buffer_.size() + bytes.size() > buffer_size)
        if (platform::WriteError e = flush(); !e.empty()) throw WriteFailure(e);
    if (bytes.size() >= buffer_size) {
        const platform::WriteError e = file_ ? file_->write(bytes) : platform::write_all(standard_output, bytes);
        if (!e.empty()) throw WriteFailure(e);
        return;
    }
    buffer_.insert(buffer_.end(), bytes.begin(), bytes.end());
}

platform::WriteError Output::commit() {
    if (platform::WriteError e = flush(); !e.empty()) return e;
    return file_ ? file_->commit() : platform::WriteError{};
}
}  // namespace orvenit
