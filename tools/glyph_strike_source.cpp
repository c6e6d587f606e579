#include "tools/glyph_strike_source.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr std::string_view header = R"(// The picture's caption font as a glyph strike: Liberation Sans Regular
// (raster/fonts/LiberationSans-Regular.ttf, embedded by raster/fonts.h)
// at a character height of 11 pixels, rendered monochrome by FreeType and
// written by orvenit-glyph-strike (tools/make_glyph_strike.cpp). Do not edit;
// from the source directory, regenerate with
//   cmake --build build --target orvenit-glyph-strike &&
//   build/tools/orvenit-glyph-strike picture/caption_glyphs.cpp
// tests/picture/test_caption_glyphs.cpp fails when this file is not what the generator writes.
//
// Liberation Sans: Digitized data copyright (c) 2010 Google Corporation with
// Reserved Font Arimo, Tinos and Cousine. Copyright (c) 2012 Red Hat, Inc.
// with Reserved Font Name Liberation. Licensed under the SIL Open Font
// License, Version 1.1 (raster/fonts/LICENSE).
//
// Each glyph: code point, left, top, width, rows, advance (pixels; left from
// the pen position, top from the baseline up), then its rows, '#' for ink.
#include "picture/caption_glyphs.h"

namespace orvenit {
namespace {

)";

std::string hex_code(char32_t c) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "0x%04X", unsigned(c));
    return buffer;
}

std::string utf8(char32_t c) {
    std::string s;
    if (c < 0x80) {
        s += char(c);
    } else if (c < 0x800) {
        s += char(0xC0 | (c >> 6));
        s += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        s += char(0xE0 | (c >> 12));
        s += char(0x80 | ((c >> 6) & 0x3F));
        s += char(0x80 | (c & 0x3F));
    } else {
        s += char(0xF0 | (c >> 18));
        s += char(0x80 | ((c >> 12) & 0x3F));
        s += char(0x80 | ((c >> 6) & 0x3F));
        s += char(0x80 | (c & 0x3F));
    }
    return s;
}

// The numbers and the rows of one glyph, after "{" and up to the closing "}".
std::string glyph_entry(std::string_view code, const platform::Glyph& g) {
    std::string s = std::string(code) + ", " + std::to_string(g.left) + ", " + std::to_string(g.top) + ", " +
                    std::to_string(g.width) + ", " + std::to_string(g.rows) + ", " + std::to_string(g.advance) + ",";
    if (g.rows == 0 || g.width == 0) return s + " \"\"";
    for (int r = 0; r < g.rows; ++r) {
        s += "\n     \"";
        for (int c = 0; c < g.width; ++c)
            s += g.ink[std::size_t(r) * std::size_t(g.width) + std::size_t(c)] ? '#' : '.';
        s += '"';
    }
    return s;
}

}  // namespace

std::u32string caption_characters() {
    std::u32string characters;
    for (char32_t c = U' '; c <= U'~'; ++c) characters += c;
    characters += U"áäčďéíĺľňóôŕšťúýžÁÄČĎÉÍĹĽŇÓÔŔŠŤÚÝŽ";
    std::sort(characters.begin(), characters.end());
    return characters;
}

std::string glyph_strike_source(const platform::RasterFont& font, std::u32string_view characters) {
    std::string s(header);
    s += "constexpr platform::StrikeGlyph glyphs[] = {\n";
    for (char32_t c : characters) {
        // Quoted, so that a backslash never ends the comment's line.
        s += "    // U+" + hex_code(c).substr(2) + " '" + utf8(c) + "'\n";
        s += "    {" + glyph_entry(hex_code(c), font.glyph(c)) + "},\n";
    }
    s += "};\n\n";
    s += "// The face's own glyph for a character it lacks (.notdef).\n";
    s += "constexpr platform::StrikeGlyph replacement_glyph = {" + glyph_entry("0", font.missing_glyph()) + "};\n\n";
    s += "}  // namespace\n\n";
    s += "const platform::StrikeTable caption_glyphs{" + std::to_string(font.ascent()) + ", " +
         std::to_string(font.cell_height() - font.ascent()) +
         ", replacement_glyph, glyphs};\n\n}  // namespace orvenit\n";
    return s;
}
