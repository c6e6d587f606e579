#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

namespace platform {

// One character as a bitmap of whole pixels, placed relative to the pen
// position on the baseline.
struct Glyph {
    int left = 0;  // from the pen position to the first column
    int top = 0;   // from the baseline up to the first row
    int width = 0;
    int rows = 0;
    int advance = 0;                // whole pixels, hinted
    std::vector<std::uint8_t> ink;  // rows * width, 1 where the glyph is drawn

    bool operator==(const Glyph&) const = default;
};

// Where a canvas takes its characters from: a font engine, or glyphs rendered
// once and kept in the program so that text looks the same everywhere.
class GlyphSource {
public:
    virtual ~GlyphSource() = default;

    virtual int ascent() const = 0;
    virtual int cell_height() const = 0;  // ascent + descent
    // Never fails: a character the source lacks has some stand-in glyph.
    // The reference stays valid as long as the source.
    virtual const Glyph& glyph(char32_t code) const = 0;

    int text_width(std::u32string_view text) const;
};

}  // namespace platform
