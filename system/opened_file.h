#pragma once
// A file opened once for reading, so that every reader of it (the recipe in
// its head, the pixels after) reads the very same file: nothing is looked up
// by its name twice. It is opened without blocking and without becoming a
// controlling terminal, then checked to be a regular file on the descriptor
// itself, so that a pipe, a device or a folder put in its place is refused
// at once instead of keeping the reader waiting.
#include <cstddef>
#include <cstdint>
#include <string>

namespace platform {

class OpenedFile {
public:
    // path in UTF-8. error() tells whether it opened.
    explicit OpenedFile(const std::string& path);
    ~OpenedFile();
    OpenedFile(const OpenedFile&) = delete;
    OpenedFile& operator=(const OpenedFile&) = delete;

    bool is_open() const { return handle_ >= 0; }
    // The system's reason the file cannot be opened or read ("it is a
    // folder", "No such file or directory"); empty while all is well.
    const std::string& error() const { return error_; }
    // The size when it was opened.
    std::uint64_t size() const { return size_; }

    // Up to n bytes at the reading position; fewer only at the end of the
    // file, 0 there or on an error (then error() says why).
    std::size_t read(void* bytes, std::size_t n);
    // Up to n bytes at offset, the reading position left as it was; fewer
    // only at the end of the file, 0 there or on an error (then error()
    // says why). For a reader that walks the file, seeking over what it
    // does not need.
    std::size_t read_at(std::uint64_t offset, void* bytes, std::size_t n);
    // Back to the file's first byte, for the next reader.
    bool rewind();
    // Whether the file was written to, grew or shrank since it was opened.
    bool changed() const;

private:
    int handle_ = -1;
    std::string error_;
    std::uint64_t size_ = 0;
    std::int64_t modified_ns_ = 0;
};

// The words a message gives when a file changed while it was read.
inline constexpr const char* changed_while_read = "it changed while it was read";

}  // namespace platform
