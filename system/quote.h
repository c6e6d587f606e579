#pragma once
#include <string>
#include <string_view>

namespace platform {

// A value echoed in a one-line message: in single quotes, with quotes,
// backslashes and every character that could break the line, fake its end,
// command the terminal, turn the text around or hide in it escaped, so that
// the message shows what was typed. Escaped are C0 controls and DEL (\n, \r,
// \t, \x1b, \x7f), C1 controls, the line and paragraph separators, the
// bidirectional controls (U+061C, U+200E, U+200F, U+202A..U+202E,
// U+2066..U+2069) and the invisible format characters (U+00AD, U+200B,
// U+2060..U+206F, U+FEFF) as \u009b, \u202e, and bytes that are not UTF-8 as
// \xff. quote.cpp holds the one table of them. The rest of UTF-8 passes
// through, so paths stay readable.
std::string quoted(std::string_view text);

// How a value is quoted, beyond the rule above.
struct QuoteStyle {
    // For a value that is ASCII when it is right (a recipe): every other
    // character is shown as its code point, <U+043E> for a Cyrillic о that
    // looks like an o, <U+2212> for a minus sign that looks like a hyphen,
    // so that a message saying the value is wrong reads true. Bytes that are
    // not UTF-8 stay \xff: a byte is not a character.
    bool ascii = false;
    // At most this many characters between the quotes, escapes counted as
    // shown: a longer value is cut after a whole character or escape and
    // ends in "…" before the closing quote.
    std::size_t longest = std::string_view::npos;
};

// quoted(text) in a style; cut, if given, is told whether the value was cut.
std::string quoted(std::string_view text, QuoteStyle style, bool* cut = nullptr);

// A whole message made safe to print on one line: the same characters
// escaped as quoted() escapes, but quotes and backslashes left as they are,
// so values already quoted in it stay as they were.
std::string escape_controls(std::string_view message);

// A file's path as a message echoes it: quoted() on POSIX systems; on
// Windows the backslash, its separator, stands as itself, so that the path
// reads as written (Windows names hold no control characters for an escape
// to be confused with), and every other character is escaped as quoted()
// escapes it.
enum class PathStyle { posix, windows };
#ifdef _WIN32
inline constexpr PathStyle native_paths = PathStyle::windows;
#else
inline constexpr PathStyle native_paths = PathStyle::posix;
#endif
std::string quoted_path(std::string_view path, PathStyle style = native_paths);

}  // namespace platform
