#include "Unit1/win32/magnification_setting.h"

#include <windows.h>

#include <string>

#include "Unit1/form/magnification.h"
#include "system/wide_text.h"

namespace win32 {

namespace {
constexpr wchar_t key_name[] = L"Software\\Orvenit";
// Far beyond any screen; a larger value is someone else's writing.
constexpr DWORD largest_believable = 64;
}  // namespace

int remembered_magnification() {
    DWORD value = 0, size = sizeof value;
    const std::wstring name = platform::utf16(form::magnification_setting);
    if (::RegGetValueW(HKEY_CURRENT_USER, key_name, name.c_str(), RRF_RT_REG_DWORD, nullptr, &value, &size) !=
        ERROR_SUCCESS)
        return 0;
    return value <= largest_believable ? int(value) : 0;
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
