/*
 * Builds the font from caption_glyphs on the first call, then reuses it.
 */
#include "picture/picture_font.h"

#include "picture/caption_glyphs.h"

namespace orvenit {

const platform::GlyphStrike& picture_font() {
    static const platform::GlyphStrike font(caption_glyphs);
    return font;
}

}  // namespace orvenit
