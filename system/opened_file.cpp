#include "system/opened_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <limits>
#include <fcntl.h>
#include <sys/stat.h>

#ifdef _WIN32
#include <io.h>

#include "system/wide_text.h"
#else
#include <unistd.h>
#endif

namespace platform {

namespace {

#ifdef _WIN32
using Status = struct _stat64;
int status_of(int handle, Status& s) { return _fstat64(handle, &s); }
bool is_folder(const Status& s) { return (s.st_mode & _S_IFMT) == _S_IFDIR; }
bool is_regular(const Status& s) { return (s.st_mode & _S_IFMT) == _S_IFREG; }
std::int64_t modified_ns(const Status& s) { return std::int64_t(s.st_mtime) * 1000000000; }
#else
using Status = struct stat;
int status_of(int handle, Status& s) { return fstat(handle, &s); }
bool is_folder(const Status& s) { return S_ISDIR(s.st_mode); }
bool is_regular(const Status& s) { return S_ISREG(s.st_mode); }
std::int64_t modified_ns(const Status& s) {
    return std::int64_t(s.st_mtim.tv_sec) * 1000000000 + std::int64_t(s.st_mtim.tv_nsec);
}
#endif

int open_for_reading(const std::string& path) {
#ifdef _WIN32
    const std::wstring wide = utf16_exact(path);
    if (wide.empty()) {
        errno = EINVAL;
        return -1;
    }
    return _wopen(wide.c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
#else
    // Without blocking: opening a FIFO for reading would wait for a writer.
    return ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
#endif
}

void close_handle(int handle) {
#ifdef _WIN32
    _close(handle);
#else
    ::close(handle);
#endif
}

}  // namespace

OpenedFile::OpenedFile(const std::string& path) {
    if (path.empty()) {
        error_ = "no file name";
        return;
    }
    const int handle = open_for_reading(path);
    if (handle < 0) {
        const int reason = errno;
        error_ = reason == EINVAL ? "the name is not UTF-8" : std::strerror(reason);
#ifdef _WIN32
        // Windows refuses to open a folder as a file, saying only "Permission
        // denied": the name is looked at to say what it is.
        Status s{};
        if (reason == EACCES && _wstat64(utf16_exact(path).c_str(), &s) == 0 && is_folder(s)) error_ = "it is a folder";
#endif
        return;
    }
    Status s{};
    if (status_of(handle, s) != 0) {
        error_ = std::strerror(errno);
        close_handle(handle);
        return;
    }
    if (!is_regular(s)) {
        error_ = is_folder(s) ? "it is a folder" : "it is not a regular file";
        close_handle(handle);
        return;
    }
    handle_ = handle;
    size_ = std::uint64_t(s.st_size);
    modified_ns_ = modified_ns(s);
}

OpenedFile::~OpenedFile() {
    if (handle_ >= 0) close_handle(handle_);
}

namespace {

// Up to n bytes by calls of read_some(to, want, done) (a system read of want
// bytes after done of them), at most 1 GiB a call, a count both systems
// take; fewer only at the end of the file, 0 on an error (then error says why).
template <class ReadSome>
std::size_t read_all(ReadSome read_some, void* bytes, std::size_t n, std::string& error) {
    auto* out = static_cast<unsigned char*>(bytes);
    std::size_t done = 0;
    while (done < n) {
        const std::size_t want = std::min<std::size_t>(n - done, std::size_t(1) << 30);
        const auto got = read_some(out + done, want, done);
        if (got < 0) {
            if (errno == EINTR) continue;
            error = std::strerror(errno);
            return 0;
        }
        if (got == 0) break;
        done += std::size_t(got);
    }
    return done;
}

}  // namespace

std::size_t OpenedFile::read(void* bytes, std::size_t n) {
    if (handle_ < 0) return 0;
    const int handle = handle_;
#ifdef _WIN32
    const auto read_some = [handle](unsigned char* to, std::size_t want, std::size_t) {
        return _read(handle, to, unsigned(want));
    };
#else
    const auto read_some = [handle](unsigned char* to, std::size_t want, std::size_t) {
        return ::read(handle, to, want);
    };
#endif
    return read_all(read_some, bytes, n, error_);
}

std::size_t OpenedFile::read_at(std::uint64_t offset, void* bytes, std::size_t n) {
    if (handle_ < 0) return 0;
#ifdef _WIN32
    // The C runtime has no positioned read: the position is kept and put back.
    const std::int64_t kept = _lseeki64(handle_, 0, SEEK_CUR);
    if (kept < 0 || offset > std::uint64_t(INT64_MAX) || _lseeki64(handle_, std::int64_t(offset), SEEK_SET) < 0) {
        error_ = std::strerror(errno);
        return 0;
    }
    const std::size_t done = read(bytes, n);
    if (_lseeki64(handle_, kept, SEEK_SET) < 0 && error_.empty()) error_ = std::strerror(errno);
    return error_.empty() ? done : 0;
#else
    const int handle = handle_;
    const auto read_some = [handle, offset](unsigned char* to, std::size_t want, std::size_t done) -> ssize_t {
        if (offset + done > std::uint64_t(std::numeric_limits<off_t>::max())) return 0;  // beyond any file's end
        return ::pread(handle, to, want, off_t(offset + done));
    };
    return read_all(read_some, bytes, n, error_);
#endif
}

bool OpenedFile::rewind() {
    if (handle_ < 0) return false;
#ifdef _WIN32
    const bool ok = _lseeki64(handle_, 0, SEEK_SET) == 0;
#else
    const bool ok = ::lseek(handle_, 0, SEEK_SET) == 0;
#endif
    if (!ok) error_ = std::strerror(errno);
    return ok;
}

bool OpenedFile::changed() const {
    if (handle_ < 0) return false;
    Status s{};
    if (status_of(handle_, s) != 0) return true;
    return std::uint64_t(s.st_size) != size_ || modified_ns(s) != modified_ns_;
}

}  // namespace platform
