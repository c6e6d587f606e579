#pragma once
#include <string>
#include <string_view>

namespace platform {

// A value echoed in a one-line message: in single quotes, with control
// characters, quotes and backslashes escaped so that nothing a user typed can
// break the line or fake its end.
std::string quoted(std::string_view text);

}  // namespace platform
