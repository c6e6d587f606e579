#pragma once
#include <string>
#include <string_view>

namespace platform {

// A value echoed in a one-line message: in single quotes, with control
// characters, quotes and backslashes escaped so that nothing a user typed can
// break the line, fake its end or command the terminal. Escaped are C0
// controls and DEL (\n, \r, \t, \x1b, \x7f), C1 controls and the line and
// paragraph separators (\u009b, \u2028) and bytes that are not UTF-8 (\xff);
// the rest of UTF-8 passes through, so paths stay readable.
std::string quoted(std::string_view text);

// A whole message made safe to print on one line: the same characters
// escaped as quoted() escapes, but quotes and backslashes left as they are,
// so values already quoted in it stay as they were.
std::string escape_controls(std::string_view message);

}  // namespace platform
