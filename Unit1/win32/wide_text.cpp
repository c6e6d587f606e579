/*
 * Converts between UTF-8 and UTF-16, asking the system twice: first for the length, then to fill a
 * string of that size.
 */
#include "Unit1/win32/wide_text.h"

#include <windows.h>

namespace win32 {

std::wstring utf16(std::string_view utf8) {
    // The system call treats a length of zero as an error, so empty text returns early.
    if (utf8.empty()) return {};
    const int n = ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), nullptr, 0);
    // The explicit input length means n counts no terminator. A failed call gives 0 and so an
    // empty string.
    std::wstring result(std::size_t(n > 0 ? n : 0), L'\0');
    if (n > 0) ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), result.data(), n);
    return result;
}

std::string utf8(std::wstring_view utf16) {
    if (utf16.empty()) return {};
    const int n = ::WideCharToMultiByte(CP_UTF8, 0, utf16.data(), int(utf16.size()), nullptr, 0, nullptr, nullptr);
    std::string result(std::size_t(n > 0 ? n : 0), '\0');
    if (n > 0) ::WideCharToMultiByte(CP_UTF8, 0, utf16.data(), int(utf16.size()), result.data(), n, nullptr, nullptr);
    return result;
}

}  // namespace win32
