/*
 * Measures text as the sum of its glyphs' advances; empty text gives 0.
 */
#include "raster/glyph_source.h"

namespace platform {

int GlyphSource::text_width(std::u32string_view text) const {
    int width = 0;
    for (char32_t c : text) width += glyph(c).advance;
    return width;
}

}  // namespace platform
