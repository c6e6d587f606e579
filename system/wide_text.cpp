/*
 * Converts between UTF-8 and UTF-16, calling the system twice each way: once to measure, once to
 * fill.
 */
#include "system/wide_text.h"

#include <windows.h>

namespace platform {

namespace {

std::wstring converted(std::string_view utf8, DWORD flags) {
    if (utf8.empty()) return {};
    // With MB_ERR_INVALID_CHARS malformed input makes this return 0, hence an empty result; with
    // flags 0 it is replaced.
    const int n = ::MultiByteToWideChar(CP_UTF8, flags, utf8.data(), int(utf8.size()), nullptr, 0);
    if (n <= 0) return {};
    std::wstring result(std::size_t(n), L'\0');
    ::MultiByteToWideChar(CP_UTF8, flags, utf8.data(), int(utf8.size()), result.data(), n);
    return result;
}

}  // namespace

std::wstring utf16(std::string_view utf8) { return converted(utf8, 0); }

// Empty input gives an empty result too, so callers must tell that case apart first.
std::wstring utf16_exact(std::string_view utf8) { return converted(utf8, MB_ERR_INVALID_CHARS); }

std::string utf8(std::wstring_view utf16) {
    if (utf16.empty()) return {};
    // The length is passed explicitly, so n counts no terminating null.
    const int n = ::WideCharToMultiByte(CP_UTF8, 0, utf16.data(), int(utf16.size()), nullptr, 0, nullptr, nullptr);
    if (n <= 0) return {};
    std::string result(std::size_t(n), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, utf16.data(), int(utf16.size()), result.data(), n, nullptr, nullptr);
    return result;
}

}  // namespace platform
