/*
 * Reads the start of a regular file into memory and reports failures as text in the result instead
 * of throwing for them. The name is converted, the file's kind checked, and only then is the file
 * opened and read.
 */
#include "system/file_head.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

#ifdef _WIN32
#include "system/wide_text.h"
#endif

namespace platform {

namespace {

std::filesystem::path path_of(const std::string& utf8) {
#ifdef _WIN32
    return std::filesystem::path(utf16_exact(utf8));
#else
    return std::filesystem::path(utf8);
#endif
}

}  // namespace

FileHead read_file_head(const std::string& path, std::size_t limit) {
    FileHead head;
    const std::filesystem::path file = path_of(path);
    // An empty path from a name that is not empty means the conversion to UTF-16 failed.
    if (file.empty()) {
        head.error = path.empty() ? "no file name" : "the name is not UTF-8";
        return head;
    }
    std::error_code error;
    // Follows symbolic links, so a link to a regular file is accepted.
    const std::filesystem::file_status status = std::filesystem::status(file, error);
    if (error) {
        head.error = error.message();
        return head;
    }
    if (std::filesystem::is_directory(status)) {
        head.error = "it is a folder";
        return head;
    }
    if (!std::filesystem::is_regular_file(status)) {
        head.error = "it is not a regular file";
        return head;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        head.error = errno ? std::strerror(errno) : "it cannot be opened";
        return head;
    }
    // One byte more than the limit tells whether the file goes on.
    head.bytes.resize(limit + 1);
    in.read(reinterpret_cast<char*>(head.bytes.data()), std::streamsize(head.bytes.size()));
    // A file shorter than the buffer sets only the end and fail bits, so it is no error here.
    if (in.bad()) {
        head.bytes.clear();
        head.error = errno ? std::strerror(errno) : "it cannot be read";
        return head;
    }
    head.bytes.resize(std::size_t(in.gcount()));
    // With a limit of 4, a 4-byte file yields 4 bytes and is whole; a longer one yields 5, is not
    // whole and is cut back to 4.
    head.whole = head.bytes.size() <= limit;
    if (!head.whole) head.bytes.resize(limit);
    return head;
}

}  // namespace platform
