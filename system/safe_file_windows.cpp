// The safe file writer on Windows: the same promise as on POSIX systems, kept
// with the wide-character API so that any file name works.
#include "system/safe_file.h"

#include "system/quote.h"
#include "system/wide_text.h"

#include <windows.h>
#include <io.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <cwchar>
#include <string>

namespace platform {

namespace {

// The system's own words for an error, on one line; the faults a writer
// meets most are worded as on POSIX systems, so that both say the same.
WriteError system_reason(DWORD error) {
    switch (error) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND: return std::strerror(ENOENT);
        case ERROR_ACCESS_DENIED: return std::strerror(EACCES);
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL: return std::strerror(ENOSPC);
        default: break;
    }
    wchar_t* text = nullptr;
    const DWORD n = ::FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                         FORMAT_MESSAGE_IGNORE_INSERTS | FORMAT_MESSAGE_MAX_WIDTH_MASK,
                                     nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::string reason = n > 0 && text ? utf8(std::wstring_view(text, n)) : std::string();
    if (text) ::LocalFree(text);
    while (!reason.empty() && (reason.back() == ' ' || reason.back() == '\r' || reason.back() == '\n'))
        reason.pop_back();
    return reason.empty() ? "system error " + std::to_string(error) : reason;
}

WriteError last_reason() { return system_reason(::GetLastError()); }

// Closes a handle that owns it, once.
class Handle {
public:
    explicit Handle(HANDLE h) : h_(h) {}
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    ~Handle() { close(); }
    HANDLE get() const { return h_; }
    bool valid() const { return h_ != INVALID_HANDLE_VALUE; }
    // The close is checked: it is where a delayed write error can show.
    WriteError close() {
        if (!valid()) return {};
        const BOOL closed = ::CloseHandle(h_);
        h_ = INVALID_HANDLE_VALUE;
        return closed ? WriteError{} : last_reason();
    }

private:
    HANDLE h_;
};

WriteError write_handle(HANDLE h, std::span<const unsigned char> bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        // WriteFile takes a 32-bit count; a big picture goes in pieces.
        const DWORD chunk = DWORD(std::min<std::size_t>(bytes.size() - done, 1u << 30));
        DWORD written = 0;
        if (!::WriteFile(h, bytes.data() + done, chunk, &written, nullptr)) return last_reason();
        if (written == 0) return system_reason(ERROR_DISK_FULL);  // a write that takes nothing: no room
        done += written;
    }
    return {};
}

// A device (NUL, CON, a COM port) or a pipe is written directly and stays what
// it is.
WriteError write_special(const std::wstring& path, std::span<const unsigned char> bytes) {
    Handle h(::CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!h.valid()) return last_reason();
    WriteError error = write_handle(h.get(), bytes);
    WriteError closed = h.close();
    return error.empty() ? closed : error;
}

// Everything up to and including the last separator (\, / or a drive's colon).
std::wstring folder_of(const std::wstring& path) {
    const auto cut = path.find_last_of(L"\\/:");
    return cut == std::wstring::npos ? std::wstring() : path.substr(0, cut + 1);
}

std::wstring name_of(const std::wstring& path) {
    const auto cut = path.find_last_of(L"\\/:");
    return cut == std::wstring::npos ? path : path.substr(cut + 1);
}

WriteError replace_disk_file(const std::wstring& target, std::span<const unsigned char> bytes) {
    // A temporary file beside the target, so that the move stays within one
    // volume; the name is cut short so that it never grows too long.
    const std::wstring stem = folder_of(target) + L"~" + name_of(target).substr(0, 200) + L".";
    std::wstring temp;
    HANDLE created = INVALID_HANDLE_VALUE;
    const unsigned long long seed = ::GetTickCount64() ^ (unsigned long long)::GetCurrentProcessId() << 20;
    for (unsigned attempt = 0; attempt < 100 && created == INVALID_HANDLE_VALUE; ++attempt) {
        wchar_t suffix[32];
        std::swprintf(suffix, 32, L"%06llx.tmp", (seed + attempt * 7919ull) & 0xffffffull);
        temp = stem + suffix;
        created = ::CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (created == INVALID_HANDLE_VALUE && ::GetLastError() != ERROR_FILE_EXISTS) return last_reason();
    }
    Handle h(created);
    if (!h.valid()) return system_reason(ERROR_FILE_EXISTS);

    const auto fail = [&](WriteError error) {
        h.close();
        ::DeleteFileW(temp.c_str());
        return error;
    };
    if (WriteError e = write_handle(h.get(), bytes); !e.empty()) return fail(e);
    if (!::FlushFileBuffers(h.get())) return fail(last_reason());
    if (WriteError e = h.close(); !e.empty()) return fail(e);
    if (!::MoveFileExW(temp.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        const DWORD error = ::GetLastError();
        ::DeleteFileW(temp.c_str());
        return system_reason(error);
    }
    return {};
}

// The file a link or junction leads to, so that the link stays a link.
std::wstring final_path(HANDLE h, const std::wstring& fallback) {
    const DWORD n = ::GetFinalPathNameByHandleW(h, nullptr, 0, FILE_NAME_NORMALIZED);
    if (n == 0) return fallback;
    std::wstring path(n, L'\0');
    const DWORD got = ::GetFinalPathNameByHandleW(h, path.data(), n, FILE_NAME_NORMALIZED);
    if (got == 0 || got >= n) return fallback;
    path.resize(got);
    return path;
}

}  // namespace

WriteError write_all(int fd, std::span<const unsigned char> bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const unsigned chunk = unsigned(std::min<std::size_t>(bytes.size() - done, 1u << 30));
        const int n = ::_write(fd, bytes.data() + done, chunk);
        if (n < 0) {
            if (errno == EINTR) continue;
            return std::strerror(errno);
        }
        if (n == 0) return std::strerror(ENOSPC);
        done += std::size_t(n);
    }
    return {};
}

bool names_existing_non_file(const std::string& path) {
    const std::wstring name = utf16_exact(path);
    if (name.empty()) return false;
    Handle h(::CreateFileW(name.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                           nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!h.valid()) return false;
    if (::GetFileType(h.get()) != FILE_TYPE_DISK) return true;
    BY_HANDLE_FILE_INFORMATION info{};
    return ::GetFileInformationByHandle(h.get(), &info) && (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
}

WriteError write_file_safely(const std::string& path, std::span<const unsigned char> bytes) {
    if (path.empty()) return system_reason(ERROR_FILE_NOT_FOUND);
    const std::wstring target = utf16_exact(path);
    if (target.empty()) return "the name is not valid UTF-8";

    // What the name is now: nothing yet, a file on a disk, a device or a pipe.
    Handle existing(::CreateFileW(target.c_str(), FILE_READ_ATTRIBUTES,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                  FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!existing.valid()) {
        const DWORD error = ::GetLastError();
        if (error == ERROR_FILE_NOT_FOUND) return replace_disk_file(target, bytes);
        // Named as on POSIX systems: the folder that is not there.
        if (const auto cut = path.find_last_of("\\/"); error == ERROR_PATH_NOT_FOUND && cut != std::string::npos)
            return "the folder " + quoted_path(path.substr(0, cut == 0 ? 1 : cut)) + ": " + system_reason(error);
        return system_reason(error);
    }
    const DWORD type = ::GetFileType(existing.get());
    if (type == FILE_TYPE_CHAR || type == FILE_TYPE_PIPE) {
        existing.close();
        return write_special(target, bytes);
    }
    if (type != FILE_TYPE_DISK) return "not a file, a device or a pipe";
    BY_HANDLE_FILE_INFORMATION info{};
    if (!::GetFileInformationByHandle(existing.get(), &info)) return last_reason();
    if (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return "Is a directory";
    if (info.dwFileAttributes & FILE_ATTRIBUTE_READONLY) return system_reason(ERROR_ACCESS_DENIED);
    // The handle followed any link; the name's own attributes tell whether it is one.
    const DWORD own = ::GetFileAttributesW(target.c_str());
    const bool link = own != INVALID_FILE_ATTRIBUTES && (own & FILE_ATTRIBUTE_REPARSE_POINT);
    const std::wstring real = link ? final_path(existing.get(), target) : target;
    existing.close();
    return replace_disk_file(real, bytes);
}

}  // namespace platform
