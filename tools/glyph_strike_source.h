#pragma once
#include <string>
#include <string_view>

#include "platform_freetype/raster_font.h"

// The characters the picture's captions may need: printable ASCII and the
// Slovak letters with their capitals, in code point order.
std::u32string caption_characters();

// The C++ source of picture/caption_glyphs.cpp: the glyphs font renders for
// characters, its ascent and descent, and its glyph for missing characters.
std::string glyph_strike_source(const platform::RasterFont& font, std::u32string_view characters);
