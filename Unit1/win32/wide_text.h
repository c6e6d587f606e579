#pragma once
// Texts are kept in UTF-8 and handed to the wide-character API as UTF-16.
#include <string>
#include <string_view>

namespace win32 {

std::wstring utf16(std::string_view utf8);
std::string utf8(std::wstring_view utf16);

}  // namespace win32
