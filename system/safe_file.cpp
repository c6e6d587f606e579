#include "system/safe_file.h"

#include <fcntl.h>
#include <linux/capability.h>
#include <pthread.h>
#include <signal.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "system/quote.h"

namespace platform {

namespace {

WriteError system_reason(int error) { return std::strerror(error); }

// Closes a descriptor once; the close itself can report a delayed write error.
WriteError close_checked(int& fd) {
    const int closing = fd;
    fd = -1;
    if (::close(closing) != 0 && errno != EINTR) return system_reason(errno);
    return {};
}

void close_quietly(int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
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

// Where a link's text leads: an absolute path as it is, a relative one from
// the link's own folder.
std::string beside(const std::string& link, const std::string& text) {
    if (text.front() == '/') return text;
    const auto slash = link.find_last_of('/');
    return slash == std::string::npos ? text : link.substr(0, slash + 1) + text;
}

// The contents of a symbolic link.
bool read_link(const std::string& path, std::string& text) {
    std::string buffer(256, '\0');
    for (;;) {
        const ssize_t n = ::readlink(path.c_str(), buffer.data(), buffer.size());
        if (n < 0) return false;
        if (std::size_t(n) < buffer.size()) {
            text.assign(buffer, 0, std::size_t(n));
            return true;
        }
        buffer.resize(buffer.size() * 2);
    }
}

// Whether the sticky bit's rule is waived for this process, as the kernel
// waives it: the capability CAP_FOWNER (root has it).
bool may_replace_any_owners_file() {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3]{};
    if (::syscall(SYS_capget, &header, data) != 0) return ::geteuid() == 0;
    return (data[CAP_FOWNER / 32].effective & (1u << (CAP_FOWNER % 32))) != 0;
}

constexpr int most_links = 40;  // links followed in a row, as the kernel allows

// What a path names once every symbolic link at its end is followed: the
// path of that file (which need not exist) and, if it exists, its status.
// Links are followed by hand so that a dangling one leads to the file to
// make. As the kernel's protected_symlinks rule has it, a link in a sticky
// folder that anyone may write is followed only when it is the user's own or
// the folder owner's: another user may have put it there.
struct Resolved {
    std::string path;
    bool exists = false;
    struct stat status{};
    WriteError error;
};

Resolved resolve_links(const std::string& path) {
    Resolved r;
    r.path = path;
    for (int hops = 0;; ++hops) {
        if (::lstat(r.path.c_str(), &r.status) != 0) {
            if (errno != ENOENT) r.error = system_reason(errno);
            return r;
        }
        if (!S_ISLNK(r.status.st_mode)) {
            r.exists = true;
            return r;
        }
        if (hops == most_links) {
            r.error = system_reason(ELOOP);
            return r;
        }
        struct stat folder{};
        if (::stat(directory_of(r.path).c_str(), &folder) == 0 && (folder.st_mode & S_ISVTX) &&
            (folder.st_mode & S_IWOTH) && r.status.st_uid != folder.st_uid && r.status.st_uid != ::geteuid()) {
            r.error = "the link " + platform::quoted(r.path) +
                      " is another user's in a sticky folder, so it is not followed";
            return r;
        }
        std::string text;
        if (!read_link(r.path, text)) {
            r.error = system_reason(errno);
            return r;
        }
        if (text.empty()) {  // no system makes one, but a link to nothing leads nowhere
            r.error = system_reason(ENOENT);
            return r;
        }
        r.path = beside(r.path, text);
    }
}

// The directory, to make names in relative to it: the temporary file's name
// then never counts against the length of a path. A directory the user may
// write to but not list is opened as a path only (and then not synced).
int open_directory(const std::string& dir) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0 || errno != EACCES) return fd;
    return ::open(dir.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
}

// ".NAME.XXXXXX": hidden, telling whose it is, and no longer than the file
// system allows a name to be (NAME cut short at a whole UTF-8 character).
std::string temporary_name(int dir_fd, const std::string& name) {
    long longest = ::fpathconf(dir_fd, _PC_NAME_MAX);
    if (longest <= 0) longest = NAME_MAX;
    constexpr std::size_t added = 8;  // the dots and six random characters
    std::size_t keep = std::min(name.size(), longest > long(added) ? std::size_t(longest) - added : 1);
    while (keep > 0 && keep < name.size() && (static_cast<unsigned char>(name[keep]) & 0xC0) == 0x80) --keep;

    static constexpr char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    unsigned char random[6];
    if (::getrandom(random, sizeof random, GRND_NONBLOCK) != ssize_t(sizeof random)) {
        // Uniqueness comes from O_EXCL and retrying; this only spreads the tries.
        auto t = std::uint64_t(std::chrono::steady_clock::now().time_since_epoch().count()) ^ std::uint64_t(::getpid());
        for (unsigned char& r : random) r = static_cast<unsigned char>(t >>= 5);
    }
    std::string temporary(1, '.');
    temporary.append(name, 0, keep);
    temporary += '.';
    for (const unsigned char r : random) temporary += letters[r % (sizeof letters - 1)];
    return temporary;
}

constexpr int attempts = 100;  // names tried before giving up on a busy directory

// The named temporary files that exist now, so that a signal that ends the
// program (Ctrl+C, a kill, a closed terminal) removes them first: an unnamed
// one vanishes by itself, a named one would stay beside the target. The
// handler may only use fixed storage and calls that are safe in it
// (unlinkat, sigaction, pthread_sigmask, raise).
constexpr int ending_signals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
constexpr int most_pending = 16;  // named temporary files open at once

struct Pending {
    std::atomic<int> dir_fd{-1};  // set last, once name is whole; -1 while the slot is free
    char name[NAME_MAX + 1]{};
};
Pending pending[most_pending];

void remove_pending_and_end(int signal) {
    const int saved = errno;
    for (Pending& p : pending)
        if (const int dir = p.dir_fd.load(std::memory_order_acquire); dir >= 0) ::unlinkat(dir, p.name, 0);
    // Then the end the signal would have brought: the default action, so
    // that the parent sees the process killed by it (status 128 + n).
    struct sigaction default_action{};
    default_action.sa_handler = SIG_DFL;
    ::sigemptyset(&default_action.sa_mask);
    ::sigaction(signal, &default_action, nullptr);
    sigset_t only{};
    ::sigemptyset(&only);
    ::sigaddset(&only, signal);
    ::pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
    ::raise(signal);
    errno = saved;  // a signal the default action ignores (none of these) would return here
}

// The handler, for each signal at its default action when a named temporary
// file is made: one the program ignores (nohup's SIGHUP) or handles itself is
// left as it is. Looked at afresh each time, so that a signal the program set
// back to its default since (a forked child, say) is watched too.
void watch_ending_signals() {
    for (const int signal : ending_signals) {
        struct sigaction current{};
        if (::sigaction(signal, nullptr, &current) != 0 || current.sa_handler != SIG_DFL ||
            (current.sa_flags & SA_SIGINFO))
            continue;
        struct sigaction handler{};
        handler.sa_handler = remove_pending_and_end;
        ::sigfillset(&handler.sa_mask);  // one cleanup at a time
        handler.sa_flags = SA_RESTART;
        ::sigaction(signal, &handler, nullptr);
    }
}

// The ending signals held off in this thread while a temporary file is made
// or named, and while it is renamed or removed, so that no signal comes
// between the file and its entry in pending.
class EndingSignalsHeld {
public:
    EndingSignalsHeld() {
        sigset_t held{};
        ::sigemptyset(&held);
        for (const int signal : ending_signals) ::sigaddset(&held, signal);
        ::pthread_sigmask(SIG_BLOCK, &held, &before_);
    }
    ~EndingSignalsHeld() { ::pthread_sigmask(SIG_SETMASK, &before_, nullptr); }
    EndingSignalsHeld(const EndingSignalsHeld&) = delete;
    EndingSignalsHeld& operator=(const EndingSignalsHeld&) = delete;

private:
    sigset_t before_{};
};

// Called with the ending signals held. The slot's index, or -1 when all are
// taken (the file is then removed as usual, only not on a signal).
int add_pending(int dir_fd, const std::string& name) {
    watch_ending_signals();
    for (int k = 0; k < most_pending; ++k) {
        Pending& p = pending[k];
        int expected = -1;
        // Claimed with -2 (not yet whole: the handler skips it), then set.
        if (name.size() <= NAME_MAX && p.dir_fd.compare_exchange_strong(expected, -2)) {
            std::memcpy(p.name, name.c_str(), name.size() + 1);
            p.dir_fd.store(dir_fd, std::memory_order_release);
            return k;
        }
    }
    return -1;
}

void remove_pending(int& slot) {
    if (slot >= 0) pending[slot].dir_fd.store(-1, std::memory_order_release);
    slot = -1;
}

}  // namespace

struct SafeFile::State {
    enum class Kind { regular, direct } kind = Kind::regular;
    std::string target_name;  // within the directory
    int dir_fd = -1;
    int fd = -1;
    std::string temporary;  // the named temporary file's name; empty while it has none
    int pending_slot = -1;  // its entry among those a signal removes
    bool failed = false;
    bool committed = false;

    ~State() {
        close_quietly(fd);
        if (!temporary.empty()) {
            const EndingSignalsHeld held;
            ::unlinkat(dir_fd, temporary.c_str(), 0);
            remove_pending(pending_slot);
        }
        close_quietly(dir_fd);
    }

    // Called with the ending signals held, once the file has the name.
    void name_temporary(std::string name) {
        temporary = std::move(name);
        pending_slot = add_pending(dir_fd, temporary);
    }

    WriteError fail(WriteError reason) {
        failed = true;
        return reason;
    }

    // A temporary file without a name, which vanishes with the descriptor.
    // It is named later through /proc, so without /proc it is not made.
    bool open_unnamed(mode_t mode) {
        if (::access("/proc/self/fd", X_OK) != 0) return false;
        fd = ::openat(dir_fd, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
        return fd >= 0;
    }

    WriteError open_named(mode_t mode) {
        for (int k = 0; k < attempts; ++k) {
            std::string name = temporary_name(dir_fd, target_name);
            const EndingSignalsHeld held;
            fd = ::openat(dir_fd, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
            if (fd >= 0) {
                name_temporary(std::move(name));
                return {};
            }
            if (errno != EEXIST) return system_reason(errno);
        }
        return system_reason(EEXIST);
    }

    // Gives the unnamed file a name: the target's own when there is no
    // target, else a temporary one to rename over it.
    WriteError name_unnamed(bool target_exists) {
        const std::string self = "/proc/self/fd/" + std::to_string(fd);
        const auto link = [&](const std::string& name) {
            return ::linkat(AT_FDCWD, self.c_str(), dir_fd, name.c_str(), AT_SYMLINK_FOLLOW) == 0;
        };
        if (!target_exists) {
            if (link(target_name)) return {};
            if (errno != EEXIST) return system_reason(errno);
        }
        for (int k = 0; k < attempts; ++k) {
            std::string name = temporary_name(dir_fd, target_name);
            const EndingSignalsHeld held;
            if (link(name)) {
                name_temporary(std::move(name));
                return {};
            }
            if (errno != EEXIST) return system_reason(errno);
        }
        return system_reason(EEXIST);
    }
};

SafeFile::SafeFile() = default;
SafeFile::~SafeFile() = default;

WriteError SafeFile::open(const std::string& path, Temporary temporary) {
    state_ = std::make_unique<State>();
    State& s = *state_;
    if (path.empty()) return s.fail(system_reason(ENOENT));
    // A symbolic link stays a link: the file it leads to, through any chain
    // of links, is written, or made if it does not exist yet.
    Resolved target = resolve_links(path);
    if (!target.error.empty()) return s.fail(target.error);
    // What goes wrong with the file a link leads to names that file.
    const std::string through = target.path == path ? "" : "the link's target " + platform::quoted(target.path) + ": ";
    const struct stat& st = target.status;
    if (target.exists) {
        if (S_ISCHR(st.st_mode) || S_ISFIFO(st.st_mode)) {
            s.kind = State::Kind::direct;
            s.fd = ::open(target.path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
            return s.fd < 0 ? s.fail(through + system_reason(errno)) : WriteError{};
        }
        if (S_ISDIR(st.st_mode)) return s.fail(through + system_reason(EISDIR));
        if (!S_ISREG(st.st_mode)) return s.fail(through + "not a regular file, a character device or a named pipe");
        // As cp would: the directory's permission to replace the file is not
        // the user's permission to change it. Root and the owner's own bits
        // decide as they do for any write.
        if (::faccessat(AT_FDCWD, target.path.c_str(), W_OK, AT_EACCESS) != 0)
            return s.fail(through + system_reason(errno));
    }

    // Everything the final rename needs is checked now, before any work: a
    // folder the user may write in and, in a sticky folder (/tmp), a target
    // that is the user's own, as the kernel will ask.
    const std::string folder = directory_of(target.path);
    s.dir_fd = open_directory(folder);
    if (s.dir_fd < 0) return s.fail(through + "the folder " + platform::quoted(folder) + ": " + system_reason(errno));
    if (::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) != 0)
        return s.fail(through + "the folder " + platform::quoted(folder) + " is not writable: " + system_reason(errno));
    struct stat folder_status{};
    if (::fstat(s.dir_fd, &folder_status) != 0) return s.fail(through + system_reason(errno));
    if (target.exists && (folder_status.st_mode & S_ISVTX) && st.st_uid != ::geteuid() &&
        folder_status.st_uid != ::geteuid() && !may_replace_any_owners_file())
        return s.fail(through + "in the sticky folder " + platform::quoted(folder) +
                      " only the file's owner may replace it: " + system_reason(EPERM));
    s.target_name = name_of(target.path);
    if (s.target_name.empty() || s.target_name == "." || s.target_name == "..")
        return s.fail(through + system_reason(EISDIR));

    // An existing file's replacement is private until it has the old
    // permissions; a new file takes the usual ones (umask, default ACL).
    const mode_t mode = target.exists ? 0600 : 0666;
    if (temporary == Temporary::named || !s.open_unnamed(mode))
        if (WriteError e = s.open_named(mode); !e.empty()) return s.fail(through + e);
    if (target.exists) {
        if (::fchmod(s.fd, st.st_mode & 07777) != 0) return s.fail(through + system_reason(errno));
        if (::fchown(s.fd, st.st_uid, st.st_gid) != 0) { /* not ours to give away: keep ours */
        }
    }
    return {};
}

WriteError SafeFile::write(std::span<const unsigned char> bytes) {
    if (!state_ || state_->fd < 0 || state_->failed) return system_reason(EBADF);
    if (WriteError e = write_all(state_->fd, bytes); !e.empty()) return state_->fail(e);
    return {};
}

WriteError SafeFile::commit() {
    if (!state_ || state_->fd < 0 || state_->failed || state_->committed) return system_reason(EBADF);
    State& s = *state_;
    if (s.kind == State::Kind::direct) {
        s.committed = true;
        return close_checked(s.fd);
    }
    if (::fsync(s.fd) != 0) return s.fail(system_reason(errno));
    const bool unnamed = s.temporary.empty();
    struct stat existing{};
    const bool target_exists = ::fstatat(s.dir_fd, s.target_name.c_str(), &existing, AT_SYMLINK_NOFOLLOW) == 0;
    if (unnamed)
        if (WriteError e = s.name_unnamed(target_exists); !e.empty()) return s.fail(e);
    // An unnamed file linked straight to the target's name is in place already.
    const bool in_place = unnamed && s.temporary.empty();
    if (WriteError e = close_checked(s.fd); !e.empty()) {
        if (in_place) ::unlinkat(s.dir_fd, s.target_name.c_str(), 0);
        return s.fail(e);
    }
    if (!s.temporary.empty()) {
        const EndingSignalsHeld held;
        if (::renameat(s.dir_fd, s.temporary.c_str(), s.dir_fd, s.target_name.c_str()) != 0)
            return s.fail(system_reason(errno));
        s.temporary.clear();
        remove_pending(s.pending_slot);
    }
    s.committed = true;
    // Make the new name durable; a file system that cannot sync a directory
    // has nothing more to do.
    ::fsync(s.dir_fd);
    return {};
}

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
    struct stat st{};
    return ::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode);
}

WriteError write_file_safely(const std::string& path, std::span<const unsigned char> bytes) {
    SafeFile file;
    if (WriteError e = file.open(path); !e.empty()) return e;
    if (WriteError e = file.write(bytes); !e.empty()) return e;
    return file.commit();
}

}  // namespace platform
