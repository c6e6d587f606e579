#include "system/quote.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string>

namespace platform {

namespace {

constexpr char hex[] = "0123456789abcdef";

// Every character a message shows escaped rather than as itself, in order.
// Those that end or fake a line or command a terminal, and those that turn
// the text after them around or hide in it, so that what a message echoes
// reads as what was typed. Joiners (U+200C, U+200D), variation selectors and
// tags stay: they spell words in Persian and Indic scripts and emoji, and
// change only how characters join, never their order.
struct Range {
    char32_t first, last;
};
constexpr Range escaped_ranges[] = {
    {0x0000, 0x001F},  // C0 controls
    {0x007F, 0x007F},  // DEL
    {0x0080, 0x009F},  // C1 controls: 0x9b is the 8-bit CSI a terminal obeys, 0x85 a line end
    {0x00AD, 0x00AD},  // soft hyphen, invisible inside a word
    {0x061C, 0x061C},  // Arabic letter mark
    {0x200B, 0x200B},  // zero width space
    {0x200E, 0x200F},  // left-to-right and right-to-left marks
    {0x2028, 0x2029},  // line and paragraph separators
    {0x202A, 0x202E},  // embeddings, pop and overrides (U+202E turns the rest around)
    {0x2060, 0x206F},  // word joiner, invisible operators, isolates, deprecated format controls
    {0xFEFF, 0xFEFF},  // zero width no-break space (the byte order mark)
};

bool is_escaped(char32_t c) {
    const auto after = std::upper_bound(std::begin(escaped_ranges), std::end(escaped_ranges), c,
                                        [](char32_t code, const Range& r) { return code < r.first; });
    return after != std::begin(escaped_ranges) && c <= std::prev(after)->last;
}

// The length of the well-formed UTF-8 sequence at text[i] and the code point
// it encodes; length 0 for a byte that starts none (a stray continuation
// byte, an overlong form, a surrogate, a value beyond U+10FFFF, a cut-off
// sequence).
struct Sequence {
    std::size_t length;
    char32_t code;
};

Sequence sequence_at(std::string_view text, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[i + k]); };
    const unsigned char b = byte(0);
    if (b < 0x80) return {1, b};
    const std::size_t length = b >= 0xC2 && b <= 0xDF ? 2 : b >= 0xE0 && b <= 0xEF ? 3 : b >= 0xF0 && b <= 0xF4 ? 4 : 0;
    if (length == 0 || i + length > text.size()) return {0, 0};
    char32_t code = b & (0xFF >> (length + 1));
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(k) & 0xC0) != 0x80) return {0, 0};
        code = (code << 6) | (byte(k) & 0x3F);
    }
    const char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < smallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return {0, 0};
    return {length, code};
}

void append_byte(std::string& out, unsigned char c) {
    out += "\\x";
    out += hex[c >> 4];
    out += hex[c & 0xF];
}

void append_code(std::string& out, char32_t code) {
    out += "\\u";
    for (int shift = 12; shift >= 0; shift -= 4) out += hex[(code >> shift) & 0xF];
}

// <U+043E>: four hexadecimal digits at least, as Unicode writes code points.
void append_code_point(std::string& out, char32_t code) {
    constexpr char upper[] = "0123456789ABCDEF";
    out += "<U+";
    int shift = code > 0xFFFFF ? 20 : code > 0xFFFF ? 16 : 12;
    for (; shift >= 0; shift -= 4) out += upper[(code >> shift) & 0xF];
    out += '>';
}

// The number of characters a piece of escaped text shows: its bytes other
// than UTF-8 continuation bytes.
std::size_t shown_length(std::string_view piece) {
    return std::size_t(std::count_if(piece.begin(), piece.end(),
                                     [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// One character, or one byte that is not UTF-8, as a message shows it.
std::size_t append_escaped(std::string& out, std::string_view text, std::size_t i, bool quote, bool ascii,
                           bool keep_backslash = false) {
    const Sequence s = sequence_at(text, i);
    if (s.length == 0) {
        append_byte(out, static_cast<unsigned char>(text[i]));
        return 1;
    }
    const char32_t c = s.code;
    if (c == '\n') {
        out += "\\n";
    } else if (c == '\r') {
        out += "\\r";
    } else if (c == '\t') {
        out += "\\t";
    } else if (quote && (c == '\'' || (c == '\\' && !keep_backslash))) {
        out += '\\';
        out += char(c);
    } else if (ascii && c >= 0x80) {
        append_code_point(out, c);
    } else if (!is_escaped(c)) {
        out.append(text.substr(i, s.length));
    } else if (c < 0x80) {
        append_byte(out, static_cast<unsigned char>(c));
    } else {
        append_code(out, c);
    }
    return s.length;
}

std::string escape(std::string_view text, bool quote, bool keep_backslash = false) {
    std::string out;
    out.reserve(text.size() + 2);
    for (std::size_t i = 0; i < text.size();) i += append_escaped(out, text, i, quote, false, keep_backslash);
    return out;
}

}  // namespace

std::string quoted(std::string_view text) {
    std::string out(1, '\'');
    out += escape(text, true);
    out += '\'';
    return out;
}

std::string quoted(std::string_view text, QuoteStyle style, bool* cut) {
    std::string out(1, '\'');
    std::string piece;
    std::size_t shown = 0;
    bool was_cut = false;
    for (std::size_t i = 0; i < text.size();) {
        piece.clear();
        const std::size_t length = append_escaped(piece, text, i, true, style.ascii);
        const std::size_t width = shown_length(piece);
        // The last piece may fill the line to the end; any before it must
        // leave room for the "…".
        const bool last = i + length == text.size();
        if (shown + width + (last ? 0 : 1) > style.longest) {
            was_cut = true;
            break;
        }
        out += piece;
        shown += width;
        i += length;
    }
    if (was_cut) out += "…";
    out += '\'';
    if (cut) *cut = was_cut;
    return out;
}

std::string escape_controls(std::string_view message) { return escape(message, false); }

std::string quoted_path(std::string_view path, PathStyle style) {
    std::string out(1, '\'');
    out += escape(path, true, style == PathStyle::windows);
    out += '\'';
    return out;
}

}  // namespace platform
