#pragma once
#include "raster/glyph_strike.h"

namespace orvenit {

// The picture's caption font, standing in for 8-point "MS Sans Serif":
// Liberation Sans with a character height of 11 pixels (96 pixels per inch),
// as a strike compiled into the program (caption_glyphs.cpp), so that the
// captions need no font engine and come out the same on every machine.
const platform::GlyphStrike& picture_font();

}  // namespace orvenit
