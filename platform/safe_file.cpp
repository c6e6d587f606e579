#include "platform/safe_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace platform {

namespace {

WriteError system_reason(int error) { return std::strerror(error); }

// Closes a descriptor once; the close itself can report a delayed write error.
WriteError close_checked(int fd) {
    if (::close(fd) != 0 && errno != EINTR) return system_reason(errno);
    return {};
}

std::string directory_of(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string name_of(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

mode_t mode_for_new_files() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

WriteError write_special(const std::string& path, std::span<const unsigned char> bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return system_reason(errno);
    WriteError error = write_all(fd, bytes);
    WriteError closed = close_checked(fd);
    return error.empty() ? closed : error;
}

WriteError replace_regular(const std::string& target, const struct stat* existing,
                           std::span<const unsigned char> bytes) {
    // A temporary name beside the target, so that the rename stays within one
    // file system; the name is cut short so that it never grows too long.
    const std::string dir = directory_of(target);
    std::string temp = (dir == "/" ? "" : dir) + "/." + name_of(target).substr(0, 200) + ".XXXXXX";
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) return system_reason(errno);

    const auto fail = [&](WriteError error) {
        ::close(fd);
        ::unlink(temp.c_str());
        return error;
    };
    if (existing) {
        // The replacement keeps the old file's permissions and, where allowed,
        // its owner.
        if (::fchmod(fd, existing->st_mode & 07777) != 0) return fail(system_reason(errno));
        if (::fchown(fd, existing->st_uid, existing->st_gid) != 0) { /* not ours to give away: keep ours */ }
    } else if (::fchmod(fd, mode_for_new_files()) != 0) {
        return fail(system_reason(errno));
    }
    if (WriteError e = write_all(fd, bytes); !e.empty()) return fail(e);
    if (::fsync(fd) != 0) return fail(system_reason(errno));
    if (WriteError e = close_checked(fd); !e.empty()) {
        ::unlink(temp.c_str());
        return e;
    }
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        const int error = errno;
        ::unlink(temp.c_str());
        return system_reason(error);
    }
    // Make the rename itself durable; a file system that cannot sync a
    // directory has nothing more to do.
    if (const int d = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); d >= 0) {
        ::fsync(d);
        ::close(d);
    }
    return {};
}

}  // namespace

WriteError write_all(int fd, std::span<const unsigned char> bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return system_reason(errno);
        }
        if (n == 0) return system_reason(ENOSPC);  // a write that takes nothing can only mean no room
        done += std::size_t(n);
    }
    return {};
}

bool names_existing_non_file(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode);
}

WriteError write_file_safely(const std::string& path, std::span<const unsigned char> bytes) {
    if (path.empty()) return system_reason(ENOENT);
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        if (errno != ENOENT) return system_reason(errno);
        // A new file; a dangling symbolic link is replaced by it, not followed.
        return replace_regular(path, nullptr, bytes);
    }
    if (S_ISCHR(st.st_mode) || S_ISFIFO(st.st_mode)) return write_special(path, bytes);
    if (S_ISDIR(st.st_mode)) return system_reason(EISDIR);
    if (!S_ISREG(st.st_mode)) return "not a regular file, a character device or a named pipe";

    struct stat link {};
    if (::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
        const std::unique_ptr<char, decltype(&std::free)> real(::realpath(path.c_str(), nullptr), &std::free);
        if (!real) return system_reason(errno);
        return replace_regular(real.get(), &st, bytes);
    }
    return replace_regular(path, &st, bytes);
}

}  // namespace platform
