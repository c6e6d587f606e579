#include "Unit1/win32/magnification_setting.h"

#include <windows.h>

#include <cstring>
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
    return value >= 1 && value <= DWORD(form::largest_remembered_magnification) ? int(value) : 0;
}

void remember_magnification(int magnification) {
    HKEY key = nullptr;
    if (::RegCreateKeyExW(HKEY_CURRENT_USER, key_name, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr) !=
        ERROR_SUCCESS)
        return;
    const DWORD value = DWORD(magnification);
    const std::wstring name = platform::utf16(form::magnification_setting);
    ::RegSetValueExW(key, name.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
    ::RegCloseKey(key);
}

}  // namespace win32
