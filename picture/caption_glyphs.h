#pragma once
#include "raster/glyph_strike.h"

namespace orvenit {

// Liberation Sans Regular at 11 pixels, rendered once by FreeType and written
// out by tools/make_glyph_strike.cpp into caption_glyphs.cpp.
extern const platform::StrikeTable caption_glyphs;

}  // namespace orvenit
