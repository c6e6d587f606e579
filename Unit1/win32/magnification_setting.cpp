/*
 * Keeps settings as values under one registry key of the current user, a magnification as a DWORD
 * and texts as strings. A value that cannot be read comes back as 0 or an empty string, and a
 * write that fails is dropped silently, so callers have no registry errors to handle.
 */
#include "Unit1/win32/magnification_setting.h"

#include <windows.h>

#include <cstring>
#include <cwchar>
#include <string>

#include "Unit1/form/magnification.h"
#include "system/wide_text.h"

namespace win32 {

namespace {
constexpr wchar_t key_name[] = L"Software\\Orvenit";
}  // namespace

int remembered_magnification() {
    // Read as whatever it is, so that a value of another type or size (a
    // string, a QWORD, a DWORD of two bytes) is seen and ignored, never
    // converted or read in part.
    DWORD type = REG_NONE;
    unsigned char data[2 * sizeof(DWORD)] = {};
    DWORD size = sizeof data;
    const std::wstring name = platform::utf16(form::magnification_setting);
    if (::RegGetValueW(HKEY_CURRENT_USER, key_name, name.c_str(), RRF_RT_ANY | RRF_NOEXPAND, &type, data, &size) !=
        ERROR_SUCCESS)
        return 0;  // missing, unreadable, or larger than any DWORD (ERROR_MORE_DATA)
    if (type != REG_DWORD || size != sizeof(DWORD)) return 0;
    DWORD value = 0;
    std::memcpy(&value, data, sizeof value);
    // Compared while still unsigned, so 0xFFFFFFFF fails the upper bound instead of turning into
    // -1. The 0 returned stands for nothing remembered.
    return value >= 1 && value <= DWORD(form::largest_remembered_magnification) ? int(value) : 0;
}

void remember_magnification(int magnification) {
    HKEY key = nullptr;
    // Opens the key or creates it when absent, so the first save needs no preparation.
    if (::RegCreateKeyExW(HKEY_CURRENT_USER, key_name, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr) !=
        ERROR_SUCCESS)
        return;
    const DWORD value = DWORD(magnification);
    const std::wstring name = platform::utf16(form::magnification_setting);
    ::RegSetValueExW(key, name.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
    ::RegCloseKey(key);
}

std::string remembered_text(const char* name) {
    const std::wstring value_name = platform::utf16(name);
    DWORD size = 0;
    // With no buffer this call only asks for the size in bytes; a value that is not REG_SZ fails
    // here.
    if (::RegGetValueW(HKEY_CURRENT_USER, key_name, value_name.c_str(), RRF_RT_REG_SZ, nullptr, nullptr, &size) !=
            ERROR_SUCCESS ||
        size == 0 || size > 65536)
        return {};
    std::wstring text(size / sizeof(wchar_t), L'\0');
    // size now goes in as the buffer's capacity, so a value that grew since the first call fails
    // and gives an empty string.
    if (::RegGetValueW(HKEY_CURRENT_USER, key_name, value_name.c_str(), RRF_RT_REG_SZ, nullptr, text.data(), &size) !=
        ERROR_SUCCESS)
        return {};
    // The size counts the terminator: a stored "PNG" takes 8 bytes, makes 4 characters and is cut
    // to 3 here.
    text.resize(::wcsnlen(text.c_str(), text.size()));
    return platform::utf8(text);
}

void remember_text(const char* name, const std::string& value) {
    HKEY key = nullptr;
    if (::RegCreateKeyExW(HKEY_CURRENT_USER, key_name, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr) !=
        ERROR_SUCCESS)
        return;
    // The stored size is in bytes and includes the terminator, as REG_SZ expects.
    const std::wstring value_name = platform::utf16(name), text = platform::utf16(value);
    ::RegSetValueExW(key, value_name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                     DWORD((text.size() + 1) * sizeof(wchar_t)));
    ::RegCloseKey(key);
}

}  // namespace win32
