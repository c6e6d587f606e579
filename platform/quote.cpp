#include "platform/quote.h"

#include <cstdint>

namespace platform {

namespace {

constexpr char hex[] = "0123456789abcdef";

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

std::string escape(std::string_view text, bool quote) {
    std::string out;
    out.reserve(text.size() + 2);
    for (std::size_t i = 0; i < text.size();) {
        const Sequence s = sequence_at(text, i);
        if (s.length == 0) {
            append_byte(out, static_cast<unsigned char>(text[i]));
            ++i;
            continue;
        }
        const char32_t c = s.code;
        if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (quote && (c == '\'' || c == '\\')) {
            out += '\\';
            out += char(c);
        } else if (c < 0x20 || c == 0x7F) {
            append_byte(out, static_cast<unsigned char>(c));
        } else if ((c >= 0x80 && c <= 0x9F) || c == 0x2028 || c == 0x2029) {
            // C1 controls (0x9b is the 8-bit CSI a terminal obeys) and the
            // separators that end a line for many readers.
            append_code(out, c);
        } else {
            out.append(text.substr(i, s.length));
        }
        i += s.length;
    }
    return out;
}

}  // namespace

std::string quoted(std::string_view text) {
    std::string out(1, '\'');
    out += escape(text, true);
    out += '\'';
    return out;
}

std::string escape_controls(std::string_view message) { return escape(message, false); }

}  // namespace platform
