#pragma once
// Windows: texts are kept in UTF-8 and handed to the wide-character API as
// UTF-16.
#include <string>
#include <string_view>

namespace platform {

// Bytes that are not UTF-8 become U+FFFD, as in any text shown.
std::wstring utf16(std::string_view utf8);
// For a file name, where a stand-in would name another file: empty when utf8
// is not UTF-8.
std::wstring utf16_exact(std::string_view utf8);
std::string utf8(std::wstring_view utf16);

}  // namespace platform
