#pragma once
#include <string>
#include <string_view>

namespace platform {

// Decodes UTF-8; a malformed byte stands for itself as U+FFFD.
std::u32string decode_utf8(std::string_view text);

}  // namespace platform
